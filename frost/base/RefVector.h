/*
 * Holds one reference per slot, so an object pushed twice is retained twice and released twice.
 * Null items are turned away on insertion, which lets the other methods use elements unchecked.
 * Removal takes the entry out of the vector before releasing it, because the release may run a
 * destructor that comes back to this list.
 */
#pragma once
// An ordered list of reference-counted objects that retains what it holds:
// retain on insert, release on erase, clear and destruction. A copy retains
// every element again, which makes it a safe snapshot to walk while the
// original changes.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace frost {

// T is the pointer type itself, not the class it points to: the code calls item->retain() and
// returns nullptr for a missing element.
template <typename T>
class RefVector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    RefVector() = default;
    RefVector(std::initializer_list<T> items) { for (T item : items) push(item); }
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    // The references move along with the pointers, so no count changes. Clearing the source makes
    // sure that it does not release them as well.
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    RefVector& operator=(const RefVector& other) {
        if (this == &other) return *this;
        // The copy retains the new elements before the old ones are released, so an object in both
        // lists survives the assignment.
        RefVector copy(other);
        swap(copy);
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this == &other) return *this;
        clear();
        items_ = std::move(other.items_);
        other.items_.clear();
        return *this;
    }
    ~RefVector() { clear(); }

    void swap(RefVector& other) noexcept { items_.swap(other.items_); }

    void push(T item) {
        if (!item) return;
        item->retain();
        items_.push_back(item);
    }
    void push_back(T item) { push(item); }
    void insert(std::size_t index, T item) {
        if (!item) return;
        item->retain();
        // An index past the end appends: index 9 in a list of two inserts at position 2.
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), item);
    }
    // Removes the first occurrence; does nothing when absent.
    void erase(T item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        items_.erase(it);
        item->release();
    }
    void eraseAt(std::size_t index) {
        if (index >= items_.size()) return;
        T item = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    void clear() {
        // The list is already empty while the releases run, so a destructor that changes it cannot
        // disturb this loop.
        std::vector<T> old;
        old.swap(items_);
        for (T item : old) item->release();
    }

    bool contains(T item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    // Index of the first occurrence, or -1.
    long indexOf(T item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }
    T at(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    // Unchecked, unlike at(): the index must be below size().
    T operator[](std::size_t index) const { return items_[index]; }
    T front() const { return items_.empty() ? nullptr : items_.front(); }
    T back() const { return items_.empty() ? nullptr : items_.back(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    // Iteration is read-only, so a slot cannot be overwritten behind the reference counts.
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // Reorders in place without touching reference counts.
    template <typename Less>
    void stableSort(Less less) { std::stable_sort(items_.begin(), items_.end(), less); }
    const std::vector<T>& raw() const { return items_; }

private:
    void retainAll() { for (T item : items_) item->retain(); }
    std::vector<T> items_;
};

}  // namespace frost
