// Rebuilds a graph through generated C++ and compares its canonical dump with
// the dump of the graph that was exported. Compiled once per graph kind, with
// ROUNDTRIP_HEADER naming the generated header and ROUNDTRIP_GRAPH the graph
// member of the generated class.

#include ROUNDTRIP_HEADER

#include "support/GraphDump.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <expected dump>" << std::endl;
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream expected;
    expected << in.rdbuf();
    if (!in) {
        std::cerr << "cannot read " << argv[1] << std::endl;
        return 2;
    }
    myClass rebuilt;
    rebuilt.setTopology();
    const std::string actual = vaxlor::test::canonicalDump(*rebuilt.ROUNDTRIP_GRAPH);
    if (actual == expected.str())
        return 0;
    std::cerr << "exported graph:\n" << expected.str() << "rebuilt graph:\n" << actual;
    return 1;
}
