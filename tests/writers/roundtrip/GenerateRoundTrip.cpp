// Writes, for the sample graph of every kind, the C++ export (header and
// body) and the canonical dump of the graph, into the directory given.

#include "support/WriterSamples.h"
#include "writers/CodeGenCPP.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool writeFile(const std::filesystem::path &file, const std::string &text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (out)
        return true;
    std::cerr << "cannot write " << file << std::endl;
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <output directory>" << std::endl;
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    vaxlor::test::WriterSamples samples;
    bool written = true;
    for (unsigned int mode = 1; mode <= 8; ++mode) {
        const std::string name = vaxlor::test::modeName(mode);
        CodeGenCPP writer;
        samples.attach(writer);
        writer.setMode(mode);
        writer.setClassHeaderInclude(name + ".h");
        written = writeFile(dir / (name + ".h"), writer.generateHeader()) && written;
        written = writeFile(dir / (name + ".cc"), writer.generateBody()) && written;
        written = writeFile(dir / (name + ".expected"), samples.dump(mode)) && written;
    }
    return written ? 0 : 1;
}
