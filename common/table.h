// Checked tables of the game state.
//
// A table is declared with an upper bound n per dimension and holds the
// elements 0 to n of each. It is indexed Name[a][b]... with the first index
// the column or field, as the tables are documented; the first index is
// stored fastest. Every access is bounds-checked in every build: an index out
// of range stops the program with a message naming the table and the index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tables_detail {
[[noreturn]] void IndexOutOfRange(const char* table, int dimension, long long index, int bound);
}

template <typename T, int... Bounds>
class Table {
    static_assert(sizeof...(Bounds) >= 1, "a table has at least one dimension");
    static constexpr int kDims = sizeof...(Bounds);
    static constexpr std::array<int, kDims> kBounds{Bounds...};

    static constexpr std::size_t SizeOf(int dim) { return static_cast<std::size_t>(kBounds[dim]) + 1; }
    static constexpr std::size_t TotalSize() {
        std::size_t n = 1;
        for (int d = 0; d < kDims; ++d) n *= SizeOf(d);
        return n;
    }
    // Distance between consecutive indices of dimension dim (first index fastest).
    static constexpr std::size_t Stride(int dim) {
        std::size_t s = 1;
        for (int d = 0; d < dim; ++d) s *= SizeOf(d);
        return s;
    }

    template <typename Owner, int Dim>
    class Proxy {
    public:
        Proxy(Owner* owner, std::size_t offset) : owner_(owner), offset_(offset) {}
        decltype(auto) operator[](long long index) const {
            owner_->Check(Dim, index);
            std::size_t off = offset_ + static_cast<std::size_t>(index) * Stride(Dim);
            if constexpr (Dim + 1 == kDims) {
                return (owner_->data_[off]);
            } else {
                return Proxy<Owner, Dim + 1>(owner_, off);
            }
        }

    private:
        Owner* owner_;
        std::size_t offset_;
    };

public:
    using value_type = T;
    static constexpr int kRank = kDims;

    explicit Table(const char* name = "table") : name_(name), data_(TotalSize()) {}

    // The upper bound of a dimension (the largest valid index).
    static constexpr int Bound(int dim = 0) { return kBounds[dim]; }
    static constexpr std::size_t Size() { return TotalSize(); }
    const char* Name() const { return name_; }

    decltype(auto) operator[](long long index) { return Proxy<Table, 0>(this, 0)[index]; }
    decltype(auto) operator[](long long index) const { return Proxy<const Table, 0>(this, 0)[index]; }

    // Access by flat position (first index fastest), for loaders that fill a
    // table element after element. Checked like every other access.
    T& Flat(long long position) {
        if (position < 0 || position >= static_cast<long long>(TotalSize()))
            tables_detail::IndexOutOfRange(name_, -1, position, static_cast<int>(TotalSize()) - 1);
        return data_[static_cast<std::size_t>(position)];
    }
    const T& Flat(long long position) const { return const_cast<Table*>(this)->Flat(position); }

    // True when every index is inside the table (for readers of untrusted values).
    static constexpr bool InRange(int dim, long long index) { return index >= 0 && index <= kBounds[dim]; }

    // Equal when every element is (the name is not compared).
    bool operator==(const Table& other) const { return data_ == other.data_; }

    void Fill(const T& value) {
        for (auto& v : data_) v = value;
    }

private:
    void Check(int dim, long long index) const {
        if (index < 0 || index > kBounds[dim]) tables_detail::IndexOutOfRange(name_, dim, index, kBounds[dim]);
    }

    const char* name_;
    std::vector<T> data_;
};

// A table of the game's 16-bit integers.
template <int... Bounds>
using Int16Table = Table<std::int16_t, Bounds...>;

// A table of whole CP932 texts (text pools and text tables).
template <int... Bounds>
using TextTable = Table<std::string, Bounds...>;
