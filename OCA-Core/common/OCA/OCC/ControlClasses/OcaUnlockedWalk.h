#pragma once

// Visits the entries of a map in ascending key order with the guard's mutex released around
// each visit. The walk goes on from the key after the last one visited, so entries may come
// and go meanwhile; no iterator is held across the release.
template<typename Map, typename Guard, typename Visit>
void OcaWalkUnlocked(Map const &map, Guard &guard, Visit visit)
{
    bool first = true;
    typename Map::key_type last {};
    while (true) {
        auto const it = first ? map.begin() : map.upper_bound(last);
        if (it == map.end()) {
            return;
        }
        first = false;
        last = it->first;
        auto const value = it->second;
        guard.Release();
        visit(value);
        guard.Take();
    }
}
