/*
 * Parses, prints, compares and shortens words made of an initial part followed by a periodic part
 * that repeats.
 */
#include "model/NSynchronousWord.h"

NSynchronousWord::~NSynchronousWord() = default;

unsigned int NSynchronousWord::getPeriod() const { return static_cast<unsigned int>(periodic.size()); }

unsigned int NSynchronousWord::getPeriodicity() const { return periodic.occOfTrue(); }

// Compares the spelling, not the letters read: 1(01) and (10) differ here until compressInit
// rewrites the first.
bool NSynchronousWord::operator==(const NSynchronousWord &w) const
{
    return init == w.init && periodic == w.periodic;
}

void NSynchronousWord::fromString(const std::string &text)
{
    init.clear();
    periodic.clear();
    BinaryWord *part = &init;
    // Other characters are skipped, even the closing parenthesis, so letters after it still join
    // the periodic part.
    for (char c : text) {
        if (c == '(')
            part = &periodic;
        else if (c == 't' || c == '1')
            part->push_back(true);
        else if (c == 'f' || c == '0')
            part->push_back(false);
    }
}

std::string NSynchronousWord::toString() const
{
    return init.toString() + "(" + periodic.toString() + ")";
}

bool NSynchronousWord::compressInit()
{
    bool moved = false;
    while (!init.empty()) {
        // x followed by all of periodic but its last letter is the right
        // rotation of periodic exactly when x equals that last letter.
        if (periodic.empty() || init.back() != periodic.back())
            break;
        // Rotating keeps the letter sequence while init gives up its last letter: 1(01) becomes
        // (10).
        periodic = periodic.rrot(1);
        init.pop_back();
        moved = true;
    }
    return moved;
}
