/*
 * Collects the string literals passed as labels to jump-like builtins and later checks them
 * against the labels in the compiled image. GxZdvFindLabelUses scans a lexed line for a builtin
 * from kLabelBuiltins directly followed by "(", walks that call's top-level arguments, and records
 * each one-token string literal at a label position, with a copy of the line's diagnostic and the
 * script name. GxZdvCheckLabelUses then looks each use up: an "@" label only in the named script,
 * any other label in the whole image, so it sees only labels already added there. A miss becomes
 * an error whose hint names the script owning an "@" label, a near name, or the "@" rule.
 */
#include "GxZdvLabelCheck.h"

#include <span>

#include "base/GxString.h"
#include "script/GxOvin.h"

namespace {

struct LabelParameters {
    std::u16string_view builtin;
    // Argument indices that are labels; empty: every argument.
    std::span<const size_t> arguments;
};

constexpr size_t kFirst[] = {0};
// For jumpif and gosubif only arguments 1 and 2 are labels; argument 0 is never checked.
constexpr size_t kBranches[] = {1, 2};
// An empty span, as for sel.go and sel.gosub, makes TakesLabel accept every argument.
constexpr LabelParameters kLabelBuiltins[] = {
    {u"jump", kFirst},        {u"gosub", kFirst}, {u"jumpif", kBranches},
    {u"gosubif", kBranches}, {u"sel.go", {}},    {u"sel.gosub", {}},
};

const LabelParameters* LabelParametersOf(std::u16string_view builtin)
{
    for (const LabelParameters& parameters : kLabelBuiltins) {
        if (parameters.builtin == builtin) {
            return &parameters;
        }
    }
    return nullptr;
}

bool TakesLabel(const LabelParameters& parameters, size_t argument)
{
    if (parameters.arguments.empty()) {
        return true;
    }
    for (const size_t index : parameters.arguments) {
        if (index == argument) {
            return true;
        }
    }
    return false;
}

bool Opens(uint16_t type)
{
    return type == TOKEN_OPEN_PAREN || type == TOKEN_OPEN_BRACKET;
}

bool Closes(uint16_t type)
{
    return type == TOKEN_CLOSE_PAREN || type == TOKEN_CLOSE_BRACKET;
}

// The arguments of the call whose "(" is at `open`: each argument that is a
// single string literal, by its argument index.
template <typename Found>
void ForEachLiteralArgument(const std::vector<GxZdvLexeme>& lexemes, size_t open, Found found)
{
    // An argument ends at a comma or ")" at depth 0, and parentheses and brackets nest, so the
    // comma in jump(f(a, b)) is skipped. An argument counts only when it is exactly one lexeme.
    // For jump("x"), the ")" comes at start + 1, so "x" is reported as argument 0. For "a" : "b",
    // nothing is reported.
    size_t argument = 0;
    size_t start = open + 1;
    int depth = 0;
    for (size_t k = open + 1; k < lexemes.size(); ++k) {
        const uint16_t type = lexemes[k].token.GetType();
        if (Opens(type)) {
            ++depth;
            continue;
        }
        const bool ends = depth == 0 && (type == TOKEN_COMMA || type == TOKEN_CLOSE_PAREN);
        if (Closes(type) && !ends) {
            --depth;
            continue;
        }
        if (!ends) {
            continue;
        }
        if (k == start + 1 && lexemes[start].token.GetType() == TOKEN_STRING) {
            found(argument, lexemes[start]);
        }
        if (type == TOKEN_CLOSE_PAREN) {
            return;
        }
        ++argument;
        start = k + 1;
    }
}

std::vector<std::u16string> KnownLabels(const GxOvin& image, const GxOvinScript* script)
{
    std::vector<std::u16string> names;
    for (const auto& [name, label] : image.GetLabels()) {
        names.push_back(name);
    }
    if (script) {
        for (const auto& [name, label] : script->m_pLabelDefine) {
            names.push_back(name);
        }
    }
    return names;
}

// The first script with the "@" label `label`; null when none has it.
const GxOvinScript* ScriptDefining(const GxOvin& image, std::u16string_view label)
{
    // Scripts are tried in the order GetScripts yields them.
    for (const auto& [name, script] : image.GetScripts()) {
        if (script->FindLabel(label)) {
            return script.get();
        }
    }
    return nullptr;
}

} // namespace

void GxZdvFindLabelUses(const std::vector<GxZdvLexeme>& lexemes, const GxZdvDiagnostic& line,
                        std::u16string_view scriptName, std::vector<GxZdvLabelUse>& uses)
{
    for (size_t k = 0; k + 1 < lexemes.size(); ++k) {
        const GxOvinToken& token = lexemes[k].token;
        const LabelParameters* parameters =
            token.GetType() == TOKEN_BUILTIN ? LabelParametersOf(token.GetStr()) : nullptr;
        if (!parameters || lexemes[k + 1].token.GetType() != TOKEN_OPEN_PAREN) {
            continue;
        }
        ForEachLiteralArgument(lexemes, k + 1, [&](size_t argument, const GxZdvLexeme& literal) {
            // Empty literals are left out. The column is moved to the literal so the caret points
            // at the label, not at the line start.
            if (TakesLabel(*parameters, argument) && !literal.token.GetStr().empty()) {
                GxZdvLabelUse use{line, std::u16string(scriptName), literal.token.GetStr()};
                use.place.column = literal.column;
                uses.push_back(std::move(use));
            }
        });
    }
}

void GxZdvCheckLabelUses(const GxOvin& image, const std::vector<GxZdvLabelUse>& uses, GxZdvDiagnostics& diagnostics)
{
    for (const GxZdvLabelUse& use : uses) {
        const bool local = use.label.starts_with(u'@');
        const GxOvinScript* script = image.FindScript(use.scriptName);
        // An "@" label whose script is not found in the image counts as undefined.
        const bool defined = local ? script && script->FindLabel(use.label) : image.FindLabel(use.label) != nullptr;
        if (defined) {
            continue;
        }
        GxZdvDiagnostic diagnostic = use.place;
        diagnostic.message = "no script defines the label '" + GxUtf16ToUtf8(use.label) + "'";
        // Another script owning the "@" label is looked for first, so that hint wins over a
        // near-name suggestion; global labels never get it.
        const GxOvinScript* owner = local ? ScriptDefining(image, use.label) : nullptr;
        if (owner) {
            diagnostic.hint = "it is a label of " + GxUtf16ToUtf8(owner->m_ScriptName) +
                              "; a label beginning with '@' is seen only in its own script";
        } else if (const std::optional<std::u16string> near =
                       GxZdvNearestName(use.label, KnownLabels(image, script))) {
            diagnostic.hint = "did you mean '" + GxUtf16ToUtf8(*near) + "'?";
        } else if (local) {
            diagnostic.hint = "a label beginning with '@' is looked up in this script only";
        }
        diagnostics.Add(std::move(diagnostic));
    }
}
