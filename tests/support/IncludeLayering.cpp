/*
 * Checks which folders the sources of each layer include from. For each rule,
 * findIncludeCrossings() lists the files below its folder, reads them line by line and records
 * each quoted include with a folder in its path that matches none of the rule's prefixes. The scan
 * is textual: it runs no preprocessor, so includes in inactive #if branches count too.
 */
#include "support/IncludeLayering.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string_view>

namespace vaxlor::test {

namespace {

bool isSource(const std::filesystem::path &file)
{
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".cpp" || extension == ".tpp";
}

std::string_view skipBlanks(std::string_view text)
{
    // A line of blanks alone gives an empty view, so callers test empty() before front().
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The quoted name of an include directive, also when written "#  include".
std::optional<std::string_view> quotedInclude(std::string_view line)
{
    // The result is a view into the caller's line and lives only as long as that text. For #
    // include "model/NodeMG.h" it is model/NodeMG.h; an include in angle brackets gives nothing.
    line = skipBlanks(line);
    if (line.empty() || line.front() != '#')
        return std::nullopt;
    line = skipBlanks(line.substr(1));
    constexpr std::string_view directive = "include";
    if (line.substr(0, directive.size()) != directive)
        return std::nullopt;
    line = skipBlanks(line.substr(directive.size()));
    if (line.empty() || line.front() != '"')
        return std::nullopt;
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    return line.substr(1, close - 1);
}

bool allowedBy(const LayerRule &rule, std::string_view include)
{
    return std::any_of(rule.allowed.begin(), rule.allowed.end(), [include](const std::string &prefix) {
        // A plain prefix match, so the closing slash matters: "model/" does not admit
        // "models/A.h", while "model" would.
        return include.substr(0, prefix.size()) == prefix;
    });
}

std::vector<std::filesystem::path> sourcesBelow(const std::filesystem::path &folder)
{
    std::vector<std::filesystem::path> files;
    // A missing folder yields no files, whereas the directory iterator would throw on it.
    if (!std::filesystem::is_directory(folder))
        return files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && isSource(entry.path()))
            files.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps the reported crossings the same
    // between runs and machines.
    std::sort(files.begin(), files.end());
    return files;
}

void addCrossings(const std::filesystem::path &root, const std::filesystem::path &file, const LayerRule &rule,
                  std::vector<IncludeCrossing> &crossings)
{
    std::ifstream in(file);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const std::optional<std::string_view> include = quotedInclude(text);
        if (!include || include->find('/') == std::string_view::npos || allowedBy(rule, *include))
            continue;
        // The include is copied into a string because its view points into text, which the next
        // getline overwrites.
        crossings.push_back({file.lexically_relative(root).generic_string(), number, std::string(*include)});
    }
}

} // namespace

std::ostream &operator<<(std::ostream &out, const IncludeCrossing &crossing)
{
    return out << crossing.file << ':' << crossing.line << ": #include \"" << crossing.include << '"';
}

std::vector<IncludeCrossing> findIncludeCrossings(const std::filesystem::path &root,
                                                  const std::vector<LayerRule> &rules)
{
    std::vector<IncludeCrossing> crossings;
    // A file below the folders of two rules is checked once under each, and may be reported twice.
    for (const LayerRule &rule : rules)
        for (const std::filesystem::path &file : sourcesBelow(root / rule.folder))
            addCrossings(root, file, rule, crossings);
    return crossings;
}

} // namespace vaxlor::test
