// Member templates of CodeGenCPP.

#include "support/AppendDecimal.h"
#include "writers/ExportRules.h"

template <typename T>
std::string CodeGenCPP::generateDecl(const std::vector<T *> &objects, const std::string &type,
                                     const std::string &prefix) const
{
    if (objects.empty())
        return {};
    std::string text = "   " + type + "  " + prefix + "0";
    for (std::size_t i = 1; i < objects.size(); ++i) {
        text += ", ";
        text += prefix;
        vaxlor::appendDecimal(text, i);
        // Keeps long declarations readable: eight names to a line.
        if (i % 8 == 0)
            text += "\n    ";
    }
    text += "; \n";
    return text;
}

template <typename T>
std::string CodeGenCPP::getName(const std::vector<T *> &objects, T *const &object, const std::string &prefix) const
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i] == object) {
            std::string name = prefix;
            vaxlor::appendDecimal(name, i);
            return name;
        }
    }
    return {};
}
