#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// Lists of live objects kept by systems (renderers, cameras, effects): each object at
// most once, in the order it was added.
template <class T>
void AddUnique(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

template <class T>
void RemoveItem(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

} // namespace engine
