#pragma once
// Ordered list of text lines (UTF-8): instructions, report lines, the lines of a
// bank file. Text joins the lines with CR LF, as the slips and files expect.
#include <string>
#include <vector>

namespace bq {

class TStringList
{
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> linhas)
        : m_linhas(linhas)
    { }

    int Count() const { return static_cast<int>(m_linhas.size()); }
    bool IsEmpty() const { return m_linhas.empty(); }
    int Add(std::string linha);
    void Clear() { m_linhas.clear(); }
    const std::string& operator[](int i) const { return m_linhas.at(static_cast<std::size_t>(i)); }
    std::string& operator[](int i) { return m_linhas.at(static_cast<std::size_t>(i)); }

    // Every line followed by CR LF.
    std::string Text() const;
    // Splits on CR LF, CR or LF; a final break does not add an empty line.
    void SetText(const std::string& texto);

    const std::vector<std::string>& Linhas() const { return m_linhas; }
    auto begin() const { return m_linhas.begin(); }
    auto end() const { return m_linhas.end(); }

    friend bool operator==(const TStringList&, const TStringList&) = default;

private:
    std::vector<std::string> m_linhas;
};

} // namespace bq
