// Fixed-size tables indexed from 0 up to their size less one. An index beyond
// a table is TooManyValues, never a write outside the storage.
#pragma once

#include <array>
#include <cstddef>

#include "workbench/state/errors.h"

namespace ellipton {

inline constexpr const char* BeyondTable = "more entries than the table holds";

// A one-dimensional table with entries 0..N-1.
template <class T, std::size_t N>
class Table {
  public:
    T& operator()(long i) { return data_[check(i)]; }
    const T& operator()(long i) const { return data_[check(i)]; }
    static constexpr long size() { return static_cast<long>(N); }
    void fill(const T& v) { data_.fill(v); }

  private:
    static std::size_t check(long i) {
        if (i < 0 || i >= static_cast<long>(N)) throw TooManyValues(BeyondTable);
        return static_cast<std::size_t>(i);
    }
    std::array<T, N> data_{};
};

// A two-dimensional table (i, j) with entries 0..N1-1 by 0..N2-1.
template <class T, std::size_t N1, std::size_t N2>
class Table2 {
  public:
    T& operator()(long i, long j) { return data_[check(i, j)]; }
    const T& operator()(long i, long j) const { return data_[check(i, j)]; }
    void fill(const T& v) { data_.fill(v); }

  private:
    static std::size_t check(long i, long j) {
        if (i < 0 || i >= static_cast<long>(N1) || j < 0 || j >= static_cast<long>(N2))
            throw TooManyValues(BeyondTable);
        return static_cast<std::size_t>(i) * N2 + static_cast<std::size_t>(j);
    }
    std::array<T, N1 * N2> data_{};
};

}  // namespace ellipton
