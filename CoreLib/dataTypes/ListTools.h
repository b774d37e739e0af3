#pragma once

#include <QList>

namespace quorvel::CoreLib {

// Keeps in a, in order, only the elements that b holds; duplicates in a all stay.
template<typename T> void intersect(QList<T> &a, const QList<T> &b)
{
    for (int i = a.size() - 1; i >= 0; --i) {
        if (!b.contains(a.at(i))) {
            a.removeAt(i);
        }
    }
}

// Symmetric difference in place: a keeps, in order, its elements that b does not hold,
// followed by b's elements that a did not hold; b keeps only the latter. Each element of a
// removes every equal element of b and is itself removed when it found one, so a second copy
// in a stays when b held only one.
template<typename T> void except(QList<T> &a, QList<T> &b)
{
    for (int i = 0; i < a.size();) {
        if (b.removeAll(a.at(i)) > 0) {
            a.removeAt(i);
        } else {
            ++i;
        }
    }
    a.append(b);
}

} // namespace quorvel::CoreLib
