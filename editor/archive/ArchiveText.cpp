#include "archive/ArchiveText.h"

#include "app/AtomicSave.h"
#include "app/LocalFileName.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ios>
#include <system_error>

namespace {

std::uint64_t itemElements(std::string_view text)
{
    std::uint64_t items = 0;
    for (std::size_t at = text.find("<item"); at != std::string_view::npos; at = text.find("<item", at + 1)) {
        const char next = at + 5 < text.size() ? text[at + 5] : '\0';
        if (next == '>' || next == ' ' || next == '/')
            ++items;
    }
    return items;
}

/// The file in one string, sized once where the file tells its size: a
/// project of a hundred megabytes is then held once, not grown through
/// copies of itself. Other files (a pipe) are read as they come.
std::string wholeText(const std::string &path, std::ifstream &file)
{
    std::string text;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error)
        text.reserve(static_cast<std::size_t>(size));
    std::array<char, 1 << 16> chunk;
    while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0)
        text.append(chunk.data(), static_cast<std::size_t>(file.gcount()));
    return text;
}

} // namespace

bool ArchiveText::plausible(std::string_view text)
{
    const std::uint64_t items = itemElements(text);
    constexpr std::string_view tag = "<count>";
    for (std::size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + 1)) {
        std::uint64_t count = 0;
        for (std::size_t digit = at + tag.size(); digit < text.size() && text[digit] >= '0' && text[digit] <= '9';
             ++digit) {
            count = count * 10 + static_cast<std::uint64_t>(text[digit] - '0');
            if (count > items)
                return false;
        }
    }
    return true;
}

std::optional<std::string> ArchiveText::read(const QString &fileName, std::string &error)
{
    const std::string path = localFileName(fileName);
    std::ifstream file(path, std::ios::binary);
    if (!file.good()) {
        error = "cannot open " + fileName.toStdString() + " for reading";
        return std::nullopt;
    }
    std::string contents = wholeText(path, file);
    if (!plausible(contents)) {
        error = "a collection count is larger than the file";
        return std::nullopt;
    }
    return contents;
}

void ArchiveText::finish(Sink &sink)
{
    sink.close();
    if (sink.fail())
        throw std::ios_base::failure("the archive text could not be completed");
}

bool ArchiveText::save(const QString &fileName, const std::string &text, std::string &error)
{
    QString reason;
    // The bytes are written from the text itself: a copy would double a
    // project of a hundred megabytes in memory.
    const QByteArray bytes = QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
    if (AtomicSave::write(fileName, bytes, &reason))
        return true;
    error = reason.toStdString();
    return false;
}
