/*
 * Compiles a walk pattern into tokens and matches them against a path, with both lowered and read
 * as UCS-4 code points. ReadPattern turns each character into a token and hands a "[" to ReadList.
 * MatchTokens then walks the text and the tokens together, backing up to the latest star on a
 * mismatch. When ReadPattern rejects a pattern it yields no tokens, and WalkPatternMatches then
 * answers true.
 */
#include "list/WalkPattern.h"

#include <QList>
#include <optional>
#include <utility>
#include <vector>

namespace {

// One piece of a pattern; all but Star stand for exactly one character.
struct Token {
    enum class Kind { Star, Any, Digit, List, Literal };
    Kind kind = Kind::Literal;
    char32_t literal = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;

    bool Matches(char32_t c) const
    {
        switch (kind) {
        case Kind::Any:
            return true;
        case Kind::Digit:
            return c >= U'0' && c <= U'9';
        case Kind::List: {
            bool listed = false;
            for (const auto& [low, high] : ranges)
                listed = listed || (c >= low && c <= high);
            // Inequality flips the answer for a negated list: a listed character in "[!a-c]" gives
            // true != true, which is false.
            return listed != negated;
        }
        case Kind::Literal:
            return c == literal;
        case Kind::Star:
            break;
        }
        return false;
    }
};

using Text = QList<uint>;

// The list that starts after the "[" at position open; nothing when it has no "]"
// or a range runs backwards. next is set to the position after the "]".
std::optional<Token> ReadList(const Text& pattern, qsizetype open, qsizetype& next)
{
    Token token;
    token.kind = Token::Kind::List;
    qsizetype i = open + 1;
    token.negated = i < pattern.size() && pattern[i] == U'!';
    if (token.negated)
        ++i;
    const qsizetype close = pattern.indexOf(U']', i);
    if (close < 0)
        return std::nullopt;
    while (i < close) {
        // A "-" counts as a range only when a character follows it before the "]": in "[a-]" the
        // "-" is a plain member, since i + 2 equals close.
        const bool range = i + 2 < close && pattern[i + 1] == U'-';
        const char32_t low = pattern[i];
        const char32_t high = range ? pattern[i + 2] : low;
        if (low > high)
            return std::nullopt;
        token.ranges.emplace_back(low, high);
        i += range ? 3 : 1;
    }
    next = close + 1;
    return token;
}

std::optional<std::vector<Token>> ReadPattern(const Text& pattern)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < pattern.size();) {
        Token token;
        switch (pattern[i]) {
        case U'[': {
            // ReadList moves i past the "]", so the loop goes on without the ++i below.
            const std::optional<Token> list = ReadList(pattern, i, i);
            if (!list)
                return std::nullopt;
            tokens.push_back(*list);
            continue;
        }
        case U'*':
            token.kind = Token::Kind::Star;
            break;
        case U'?':
            token.kind = Token::Kind::Any;
            break;
        case U'#':
            token.kind = Token::Kind::Digit;
            break;
        default:
            token.literal = pattern[i];
            break;
        }
        tokens.push_back(token);
        ++i;
    }
    return tokens;
}

// Every token but Star takes one character, so going back to the latest star
// and letting it take one more character is enough; no deeper backtracking.
bool MatchTokens(const std::vector<Token>& tokens, const Text& text)
{
    size_t t = 0;
    size_t p = 0;
    std::optional<size_t> afterStar;
    size_t starTaken = 0;
    while (t < size_t(text.size())) {
        if (p < tokens.size() && tokens[p].kind == Token::Kind::Star) {
            afterStar = ++p;
            starTaken = t;
        } else if (p < tokens.size() && tokens[p].Matches(text[t])) {
            ++p;
            ++t;
        } else if (afterStar) {
            p = *afterStar;
            t = ++starTaken;
        } else {
            return false;
        }
    }
    // Trailing stars may match nothing, so they are skipped before checking that every token was
    // used.
    while (p < tokens.size() && tokens[p].kind == Token::Kind::Star)
        ++p;
    return p == tokens.size();
}

} // namespace

bool WalkPatternMatches(const QString& fullPath, const QString& pattern)
{
    const std::optional<std::vector<Token>> tokens = ReadPattern(pattern.toLower().toUcs4());
    return !tokens || MatchTokens(*tokens, fullPath.toLower().toUcs4());
}
