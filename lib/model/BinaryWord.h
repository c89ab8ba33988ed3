#ifndef VAXLOR_MODEL_BINARYWORD_H
#define VAXLOR_MODEL_BINARYWORD_H

#include <string>
#include <utility>
#include <vector>

/// A finite word over {false, true}: firing traces, routing and static
/// schedules. Every operation but fromString and assignment is pure and never
/// fails; a length mismatch or an unmet precondition yields the empty word.
class BinaryWord : public std::vector<bool> {
public:
    BinaryWord() = default;
    /// 't' and '1' read as true, every other character as false.
    explicit BinaryWord(const std::string &text);
    BinaryWord(const BinaryWord &) = default;
    BinaryWord &operator=(const BinaryWord &) = default;
    virtual ~BinaryWord();

    virtual void fromString(const std::string &text);
    std::string toString() const;

    bool sameSize(const BinaryWord &w) const;
    unsigned int occOf(bool b) const;
    unsigned int occOfTrue() const { return occOf(true); }
    unsigned int occOfFalse() const { return occOf(false); }
    /// Index of the n-th letter equal to b, counting from 1; -1 if there is none.
    int indexOf(unsigned int n, bool b) const;
    int indexOfTrue(unsigned int n) const { return indexOf(n, true); }
    int indexOfFalse(unsigned int n) const { return indexOf(n, false); }

    bool operator==(const BinaryWord &w) const;
    /// Words compare as binary numbers whose highest index is most significant;
    /// words of different lengths are unordered.
    bool operator<(const BinaryWord &w) const;
    bool operator>(const BinaryWord &w) const;

    BinaryWord max(unsigned int a, unsigned int b) const;
    BinaryWord min(unsigned int a, unsigned int b) const;
    BinaryWord smoothMin(unsigned int a, unsigned int b) const;
    BinaryWord smoothMax(unsigned int a, unsigned int b) const;

    /// Letters i to j-1; j equal to the length also gives the empty word.
    BinaryWord subword(unsigned int i, unsigned int j);
    BinaryWord concat(const BinaryWord &w) const;
    BinaryWord pack(unsigned int n) const;
    BinaryWord lrot(int n) const;
    BinaryWord rrot(int n) const;
    BinaryWord rsh(unsigned int n, bool fill) const;
    BinaryWord lsh(unsigned int n, bool fill) const;
    BinaryWord operator>>(unsigned int n) const;
    BinaryWord operator<<(unsigned int n) const;
    bool isEquivalentModuloRotation(const BinaryWord &w) const;
    /// The lexicographically least rotation (false before true, letter 0
    /// first): equal for exactly the words that are rotations of each other,
    /// so it can key a hash of rotation classes.
    BinaryWord leastRotation() const;
    std::pair<bool, BinaryWord> prev_permutation() const;
    std::pair<bool, BinaryWord> next_permutation() const;
    /// One representative per rotation class of the arrangements of this
    /// word's letters: the lexicographically first, in enumeration order.
    std::vector<BinaryWord> getAllSchedules() const;

    BinaryWord on(const BinaryWord &w) const;
    BinaryWord when(const BinaryWord &w) const;
    BinaryWord operator+(const BinaryWord &w) const;
    BinaryWord operator*(const BinaryWord &w) const;
    BinaryWord operator^(const BinaryWord &w) const;
    BinaryWord operator&(const BinaryWord &w) const;
    BinaryWord operator|(const BinaryWord &w) const;
    // These three keep the historical letter rules that stored schedules and
    // callers rely on: nxor and nand are exclusive or, nor is constant true.
    BinaryWord nxor(const BinaryWord &w) const;
    BinaryWord nand(const BinaryWord &w) const;
    BinaryWord nor(const BinaryWord &w) const;

private:
    template <typename Op>
    BinaryWord letterWise(const BinaryWord &w, Op op) const;
    BinaryWord smooth(unsigned int a, unsigned int b, bool early) const;
};

#endif
