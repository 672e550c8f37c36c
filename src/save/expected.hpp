// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <variant>

namespace zud4 {

template <class E>
struct Unexpected
{
    // A constructor rather than an aggregate, so that Unexpected(e) also builds with compilers that
    // lack parenthesised aggregate initialisation (clang before 16).
    explicit Unexpected(E e)
        : error(std::move(e))
    {
    }
    E error;
};

template <class E>
Unexpected(E) -> Unexpected<E>;

// A value or the reason there is none; a small stand-in for std::expected, which not every compiler
// we build with offers yet.
template <class T, class E>
class Expected
{
public:
    Expected(T value)
        : state_(std::in_place_index<0>, std::move(value))
    {
    }
    template <class G>
    Expected(Unexpected<G> failure)
        : state_(std::in_place_index<1>, E(std::move(failure.error)))
    {
    }

    [[nodiscard]] bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    [[nodiscard]] T& value() & { return std::get<0>(state_); }
    [[nodiscard]] const T& value() const& { return std::get<0>(state_); }
    [[nodiscard]] T&& value() && { return std::get<0>(std::move(state_)); }
    [[nodiscard]] const E& error() const { return std::get<1>(state_); }

    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, E> state_;
};

} // namespace zud4
