// CNeighborDetectionManager::CRMSMatrix: the currents of one source group and the cabinet
// order worked out from them.

#include "Controller/CNeighborDetectionManager.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace P7742::Controller {

using Matrix = CNeighborDetectionManager::CRMSMatrix;

bool higherThanRms(const QPair<int, double> &a, const QPair<int, double> &b)
{
    const bool aNan = std::isnan(a.second);
    const bool bNan = std::isnan(b.second);
    if (aNan != bNan)
        return bNan;
    if (!aNan && a.second != b.second)
        return a.second > b.second;
    return a.first < b.first;
}

Matrix::CRMSMatrix() = default;

Matrix::CRMSMatrix(int cabinets)
    : m_cabinetCount(std::max(0, cabinets))
    , m_rms(size_t(m_cabinetCount) * size_t(m_cabinetCount), 0.0)
{
}

Matrix::~CRMSMatrix() = default;

bool Matrix::inRange(int tx, int rx) const
{
    return tx >= 0 && rx >= 0 && tx < m_cabinetCount && rx < m_cabinetCount;
}

double Matrix::thresholded(double value)
{
    return value < kThreshold ? 0.0 : value; // NaN compares false and stays as it is
}

void Matrix::setRms(int tx, int rx, double value)
{
    if (!inRange(tx, rx)) {
        qWarning("%s cell [%d x %d] is outside the matrix of %d cabinets; not stored.", "setRms", tx, rx,
                 m_cabinetCount);
        return;
    }
    m_rms[size_t(tx) * size_t(m_cabinetCount) + size_t(rx)] = value;
}

double Matrix::rms(int tx, int rx, bool useThreshold) const
{
    if (!inRange(tx, rx))
        return 0.0;
    const double value = m_rms[size_t(tx) * size_t(m_cabinetCount) + size_t(rx)];
    return useThreshold ? thresholded(value) : value;
}

void Matrix::applyScaling(QList<float> weights)
{
    if (weights.size() != m_cabinetCount)
        return;
    for (int t = 0; t < m_cabinetCount; ++t) {
        for (int r = 0; r < m_cabinetCount; ++r) {
            if (t != r)
                setRms(t, r, double(weights.at(r)) * rms(t, r, true));
        }
    }
}

QList<int> Matrix::maxima(int tx, double &ratio) const
{
    QList<QPair<int, double>> pairs;
    for (int r = 0; r < m_cabinetCount; ++r) {
        if (r != tx)
            pairs.append({ r, rms(tx, r, true) });
    }
    std::sort(pairs.begin(), pairs.end(), higherThanRms);
    const double limit = ratio;
    ratio = 0.0;
    if (pairs.size() >= 2 && pairs.at(0).second != 0.0)
        ratio = 1.0 - pairs.at(1).second / pairs.at(0).second;
    QList<int> out;
    if (pairs.isEmpty())
        return out;
    out.append(pairs.at(0).first);
    if (pairs.size() >= 2 && limit > ratio)
        out.append(pairs.at(1).first);
    return out;
}

bool Matrix::isZeroMatrix(int cabinet) const
{
    if (cabinet < 0) {
        for (int c = 0; c < m_cabinetCount; ++c) {
            if (!isZeroMatrix(c))
                return false;
        }
        return true;
    }
    bool row = false;
    bool column = false;
    for (int i = 0; i < m_cabinetCount; ++i) {
        if (i == cabinet)
            continue;
        row = row || rms(cabinet, i, true) != 0.0;
        column = column || rms(i, cabinet, true) != 0.0;
        if (row && column)
            return false;
    }
    return true;
}

QList<int> Matrix::reverseList(QList<int> list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

bool Matrix::overlapList(QList<int> &chain, QList<int> other)
{
    const QList<int> &a = chain;
    const int la = a.size();
    const int lb = other.size();
    const int m = std::min(la, lb);
    const QList<int> rb = reverseList(other);
    const int shifts = la + lb - 1;
    if (la + lb <= 1)
        return false;
    int g = 1, j = 0, s = lb - 1, best = 0;
    QList<int> candidate;
    auto window = [](const QList<int> &list, int from, int length) { return list.mid(from, length); };
    for (int i = 0; i < shifts; ++i) {
        const QList<int> part = window(a, j, g);
        const QList<int> *src = nullptr;
        if (part.size() == g && window(other, s, g) == part)
            src = &other;
        else if (part.size() == g && window(rb, s, g) == part)
            src = &rb;
        if (src && g > best) {
            candidate.clear();
            if (s > 0)
                candidate += src->mid(0, s);
            candidate += a;
            if (j - s + lb > la)
                candidate += src->mid(s - j + la);
            best = g;
        }
        const int wasI = i;
        if (wasI < m - 1)
            ++g;
        else if (wasI >= shifts - m)
            --g;
        if (wasI >= lb - 1)
            ++j;
        if (s > 0)
            --s;
    }
    if (best < 1)
        return false;
    chain = candidate;
    return true;
}

QList<int> Matrix::basicOrder(QList<double> &ratios, bool &failed, int &lastFailed, int &noSignal) const
{
    const int n = m_cabinetCount;
    QList<int> order;
    QList<int> remembered;
    for (int t = 0; t < n; ++t) {
        if (isZeroMatrix(t)) {
            order.append(-3);
            ++noSignal;
            continue;
        }
        order.append(-2);
        remembered.append(t);
        double ratio = 1.0;
        const QList<int> mx = maxima(t, ratio);
        ratios.append(ratio);
        bool fails;
        if (t == 0)
            fails = mx.isEmpty() || mx.at(0) != 1;
        else if (t == n - 1)
            fails = mx.isEmpty() || mx.at(0) != t - 1;
        else
            fails = mx.size() < 2 || (mx.at(0) != t - 1 && mx.at(0) != t + 1) || (mx.at(1) != t - 1 && mx.at(1) != t + 1);
        if (fails) {
            failed = true;
            lastFailed = t;
        }
    }
    return noSignal > 0 || failed ? order : remembered;
}

QList<int> Matrix::findOrder() const
{
    const int n = m_cabinetCount;
    if (n <= 0)
        return {};
    QList<double> ratios;
    bool failed = false;
    int lastFailed = -1;
    int noSignal = 0;
    const QList<int> basic = basicOrder(ratios, failed, lastFailed, noSignal);
    if (noSignal > 0 || !failed)
        return basic;

    // Deviation-based: chains of clear neighbours, merged where they overlap.
    std::sort(ratios.begin(), ratios.end());
    const double limit = ratios.size() >= 2 ? ratios.at(ratios.size() - 2) : ratios.value(0, 0.0);
    QList<int> top;
    bool haveTop = false;
    QList<QList<int>> subLists;
    for (int u = 0; u < n; ++u) {
        double ratio = limit;
        QList<int> chain = maxima(u, ratio);
        chain.insert(std::min(1, int(chain.size())), u);
        if (!haveTop && chain.size() == 2) {
            top = chain;
            haveTop = true;
        } else {
            subLists.append(chain);
        }
    }
    if (!haveTop && !subLists.isEmpty())
        top = subLists.takeFirst();
    const bool logged = CNeighborDetectionManager::logOptionSet();
    if (logged) {
        qWarning("%s *** Basic matrix evaluation failed at tx == %d! Moving on to Deviation-based eval. ***", "findOrder",
                 lastFailed);
        for (int k = 0; k < top.size(); ++k)
            qWarning("%s >> top[%d] = %d", "findOrder", k, top.at(k));
        qWarning("%s > subLists.count() = %d", "findOrder", int(subLists.size()));
        for (int k = 0; k < subLists.size(); ++k) {
            QString entries;
            for (int e : subLists.at(k))
                entries += QStringLiteral("%1, ").arg(e);
            qWarning("%s >>> subLists[%d] = %s", "findOrder", k, qPrintable(entries));
        }
    }
    if (!subLists.isEmpty() && top.size() < n) {
        int failures = 0;
        while (!subLists.isEmpty() && failures <= n * (n + 1) / 2 && top.size() < n) {
            QList<int> sub = subLists.takeFirst();
            if (!overlapList(top, sub)) {
                subLists.append(sub);
                ++failures;
            }
        }
    }
    while (top.size() < n) {
        qWarning("%s order list too SHORT (%d)! Appending <ambiguous>.", "findOrder", int(top.size()));
        top.append(-2);
    }
    while (top.size() > n) {
        qWarning("%s order list too LONG (%d)! Cutting and replacing with <ambiguous>.", "findOrder", int(top.size()));
        top.removeFirst();
        top[0] = -2;
    }
    int matchesFwd = 0;
    for (int k = 0; k < n; ++k)
        matchesFwd += (top.at(k) == k ? 1 : 0) - (top.at(n - 1 - k) == k ? 1 : 0);
    if (matchesFwd < 0) {
        qWarning("%s INVERTING order (matchesFwd=%d)!", "findOrder", matchesFwd);
        top = reverseList(top);
    }
    return top;
}

QList<int> Matrix::checkAndCompressStacks(QList<int> perStack)
{
    const int n = m_cabinetCount;
    if (n <= 0)
        return {};
    auto sizeAt = [&perStack](int i) { return i < perStack.size() ? perStack.at(i) : 1; };
    QList<int> stackOf; // the stack of each cabinet
    int stacks = 0;
    int left = sizeAt(0);
    for (int i = 0; i < n; ++i) {
        if (left <= 0) {
            if (i > 0)
                ++stacks;
            left = sizeAt(i);
        }
        stackOf.append(stacks);
        --left;
    }
    const int m = stacks + 1;
    std::vector<double> compressed(size_t(m) * size_t(m), 0.0);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const double value = rms(r, c, false);
            double &cell = compressed[size_t(stackOf.at(r)) * size_t(m) + size_t(stackOf.at(c))];
            if (value > 0.0 && value > cell)
                cell = value;
        }
    }
    QList<int> bad;
    for (int r = 0; r < n; ++r) {
        const int size = sizeAt(r);
        if (size < 2)
            continue;
        double ratio = 0.0;
        const QList<int> mx = maxima(r, ratio);
        const int x = mx.value(0, -1);
        bool reached = false;
        for (int j = 1; j < size && !reached; ++j)
            reached = (r - j >= 0 && x == r - j) || (r + j < n && x == r + j);
        if (!reached)
            bad.append(r);
    }
    m_cabinetCount = m;
    m_rms = std::move(compressed);
    return bad;
}

QString Matrix::toString() const
{
    QString out;
    for (int t = 0; t < m_cabinetCount; ++t) {
        out += QString::number(t) + QStringLiteral(":\t");
        for (int r = 0; r < m_cabinetCount; ++r)
            out += (r == t ? QStringLiteral("----") : QString::number(rms(t, r, false) * 1000.0, 'f', 4)) + QLatin1Char('\t');
        out += QLatin1Char('\n');
    }
    return out;
}

void Matrix::foldAlongDiagonal()
{
    for (int t = 0; t < m_cabinetCount; ++t) {
        for (int r = t + 1; r < m_cabinetCount; ++r) {
            const double sum = rms(t, r, true) + rms(r, t, true);
            setRms(t, r, sum);
            setRms(r, t, sum);
        }
    }
}

void Matrix::normalize()
{
    double largest = 0.0;
    for (double value : m_rms)
        largest = std::max(largest, value);
    if (largest <= 0.0)
        return;
    for (double &value : m_rms)
        value /= largest;
}

QList<double> Matrix::actualDetectionCurve() const
{
    QList<double> out;
    for (int k = 0; k + 1 < m_cabinetCount; ++k) {
        double sum = 0.0;
        for (int r = k + 1; r < m_cabinetCount; ++r)
            sum += rms(k, r, true);
        out.append(sum / double(m_cabinetCount - 1 - k));
    }
    return out;
}

QList<double> Matrix::referenceDetectionCurve() const
{
    QList<double> out;
    for (int i = 0; i + 1 < m_cabinetCount; ++i) {
        const int c = m_cabinetCount - i;
        const double a = c <= 2 ? 1.0 : (c == 3 ? 1.5 : 1.6);
        out.append(a / double(c - 1));
    }
    return out;
}

} // namespace P7742::Controller
