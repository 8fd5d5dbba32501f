#pragma once

#include <QString>
#include <utility>
#include <variant>

// A value or an error text: what host services and parsers hand back at the boundary.
template <typename T>
class [[nodiscard]] Result {
public:
    static Result ok(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result fail(QString error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool isOk() const { return m_content.index() == 0; }
    explicit operator bool() const { return isOk(); }

    const T& value() const& { return std::get<0>(m_content); }
    T&& value() && { return std::get<0>(std::move(m_content)); }
    const QString& error() const { return std::get<1>(m_content); }

private:
    template <std::size_t I, typename V>
    Result(std::in_place_index_t<I> tag, V&& v) : m_content(tag, std::forward<V>(v)) {}
    std::variant<T, QString> m_content;
};
