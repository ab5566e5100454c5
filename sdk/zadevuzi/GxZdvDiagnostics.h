// Compiler messages in the form editors and terminals understand:
// "file:line:column: error: message", the source line, a caret under the
// column and an optional hint. Every message of a run is kept.
#pragma once

#include <string>
#include <vector>

struct GxZdvDiagnostic {
    bool isError = true;
    std::string file;
    int line = 0;    // 1-based
    int column = 0;  // 1-based, in characters
    std::string message;
    std::u16string sourceLine;
    std::string hint;
};

class GxZdvDiagnostics {
public:
    void Add(GxZdvDiagnostic diagnostic) { m_Items.push_back(std::move(diagnostic)); }
    int ErrorCount() const;
    const std::vector<GxZdvDiagnostic>& Items() const { return m_Items; }
    // Every message, in the order reported.
    std::string Format() const;

private:
    std::vector<GxZdvDiagnostic> m_Items;
};

// The message with its source line and caret.
std::string GxZdvFormatDiagnostic(const GxZdvDiagnostic& diagnostic);
