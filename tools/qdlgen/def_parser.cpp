/*
 * Parses text made of macro invocations such as NAME(arg, "text") into rows that hold the macro
 * name, its arguments, a quoted flag for each argument and the line it began on. The file reader
 * loads everything into memory and hands it to the text parser, which works through one cursor
 * shared with the helpers for blanks and string literals. The cursor counts lines as it moves, so
 * an error can name its place. Parsing stops at the first error, and rows completed before it stay
 * in the caller's vector.
 */
#include "def_parser.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace brix { namespace qdlgen {

namespace {

// The cast matters: passing a negative char to the character class functions is undefined.
bool identStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Holds a reference, so the text must outlive the cursor.
struct Cursor {
    const std::string& s;
    std::size_t i = 0;
    int line = 1;
    // Past the end this gives a zero character, so callers can look ahead without checking the
    // length.
    char peek(std::size_t k = 0) const { return i + k < s.size() ? s[i + k] : '\0'; }
    bool atEnd() const { return i >= s.size(); }
    // Moving only through here keeps the line number right.
    void advance() {
        if (s[i] == '\n') ++line;
        ++i;
    }
};

// Skips blanks, comments and (at the start of a line) preprocessor lines.
bool skipSpace(Cursor& c, bool& lineStart, std::string& error) {
    // The lineStart flag is shared with the caller: a newline sets it here, and the caller clears
    // it after a token. A # later in a line is therefore left for the caller and not taken as a
    // directive.
    while (!c.atEnd()) {
        const char ch = c.peek();
        if (ch == '\n') {
            lineStart = true;
            c.advance();
        } else if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v') {
            c.advance();
        } else if (ch == '/' && c.peek(1) == '/') {
            while (!c.atEnd() && c.peek() != '\n') c.advance();
        } else if (ch == '/' && c.peek(1) == '*') {
            c.advance();
            c.advance();
            while (!c.atEnd() && !(c.peek() == '*' && c.peek(1) == '/')) c.advance();
            if (c.atEnd()) {
                error = "unterminated comment";
                return false;
            }
            c.advance();
            c.advance();
        } else if (ch == '#' && lineStart) {
            while (!c.atEnd() && c.peek() != '\n') {
                // A backslash before the newline carries the directive on to the next line, so
                // that newline is passed too.
                if (c.peek() == '\\' && c.peek(1) == '\n') c.advance();
                c.advance();
            }
        } else {
            return true;
        }
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends to out without clearing it, which lets the caller join adjacent literals.
bool readStringLiteral(Cursor& c, std::string& out, std::string& error) {
    c.advance();  // opening quote
    while (true) {
        if (c.atEnd() || c.peek() == '\n') {
            error = "unterminated string literal";
            return false;
        }
        char ch = c.peek();
        c.advance();
        if (ch == '"') return true;
        if (ch != '\\') {
            out += ch;
            continue;
        }
        if (c.atEnd()) {
            error = "unterminated string literal";
            return false;
        }
        ch = c.peek();
        c.advance();
        switch (ch) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        // Takes at most three octal digits: \101 gives (1 * 8 + 0) * 8 + 1 = 65, and in \1234 the
        // 4 is ordinary text.
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
            int v = ch - '0';
            for (int k = 0; k < 2 && c.peek() >= '0' && c.peek() <= '7'; ++k) {
                v = v * 8 + (c.peek() - '0');
                c.advance();
            }
            out += static_cast<char>(v);
            break;
        }
        case 'x': {
            int v = 0, digits = 0;
            // Stops after two digits, unlike C++, so \x41B is the character 65 followed by B.
            while (hexValue(c.peek()) >= 0 && digits < 2) {
                v = v * 16 + hexValue(c.peek());
                c.advance();
                ++digits;
            }
            if (digits == 0) {
                error = "bad hex escape";
                return false;
            }
            out += static_cast<char>(v);
            break;
        }
        default: out += ch; break;  // \\ \" \' \?
        }
    }
}

}  // namespace

bool parseDefText(const std::string& text, const std::string& name, std::vector<DefRow>& rows,
                  std::string& error) {
    Cursor c{text};
    bool lineStart = true;
    // Reads the cursor's line when called, so the message names where parsing stopped, not where
    // the row began.
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(c.line) + ": " + why;
        return false;
    };
    while (true) {
        std::string why;
        if (!skipSpace(c, lineStart, why)) return fail(why);
        if (c.atEnd()) return true;
        if (!identStart(c.peek())) return fail(std::string("unexpected character '") + c.peek() + "'");
        lineStart = false;
        DefRow row;
        row.line = c.line;
        while (!c.atEnd() && identChar(c.peek())) {
            row.macro += c.peek();
            c.advance();
        }
        if (!skipSpace(c, lineStart, why)) return fail(why);
        if (c.peek() != '(') return fail("'(' expected after " + row.macro);
        c.advance();
        std::string arg;
        // any records that the current argument has had some token, so an empty string literal
        // still counts as an argument.
        bool quoted = false, any = false;
        // Commas inside nested parentheses belong to the argument: M((1,2), b) has the two
        // arguments (1,2) and b.
        int depth = 0;
        while (true) {
            // A moved cursor means blanks or a comment stood between two tokens. That matters only
            // between identifier characters: "unsigned  int" becomes "unsigned int", while "a + b"
            // becomes "a+b".
            const std::size_t before = c.i;
            if (!skipSpace(c, lineStart, why)) return fail(why);
            const bool sawSpace = c.i != before;
            lineStart = false;
            if (c.atEnd()) return fail("unterminated invocation of " + row.macro);
            const char ch = c.peek();
            if (ch == '"') {
                if (!readStringLiteral(c, arg, why)) return fail(why);
                quoted = true;
                any = true;
                continue;
            }
            if ((ch == ',' || ch == ')') && depth == 0) {
                c.advance();
                // M() yields no arguments, but M(,) yields two empty ones, and M(a,) yields a and
                // an empty one.
                if (any || ch == ',' || !row.args.empty()) {
                    row.args.push_back(arg);
                    row.quoted.push_back(quoted);
                }
                arg.clear();
                quoted = false;
                any = false;
                if (ch == ')') break;
                continue;
            }
            if (ch == '(') ++depth;
            // Cannot go below zero, as a closing parenthesis at depth 0 has already ended the
            // invocation above.
            if (ch == ')') --depth;
            // Keep the token as written; blanks between tokens become one blank.
            if (sawSpace && !arg.empty() && !quoted && identChar(arg.back()) && identChar(ch)) arg += ' ';
            arg += ch;
            any = true;
            c.advance();
        }
        rows.push_back(row);
    }
}

bool readDefFile(const std::string& path, std::vector<DefRow>& rows, std::string& error) {
    // Binary mode leaves carriage returns in the text; the parser skips them as blanks.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseDefText(text.str(), path, rows, error);
}

}}  // namespace brix::qdlgen
