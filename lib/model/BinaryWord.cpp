/*
 * Builds, compares, rotates, shifts and combines words of bits held as a vector of bool. Apart
 * from fromString, the methods leave their word alone and return a new one, so calls can be
 * chained. The rotation queries and getAllSchedules rest on one search for the least rotation,
 * while the two smooth variants and the letter-by-letter operators each share a private helper.
 */
#include "model/BinaryWord.h"

#include <algorithm>

namespace {

using Letters = std::vector<bool>;

// Viewing the word as its base vector selects the vector's own comparison; without it operator==
// would call itself forever.
const Letters &letters(const BinaryWord &w) { return w; }

// Booth's algorithm: start index of the lexicographically least rotation
// (false before true, letter 0 first), in linear time.
std::size_t leastRotationStart(const Letters &s)
{
    const std::size_t n = s.size();
    if (n < 2)
        return 0;
    // Indexed by distance from the candidate start k; -1 means no prefix of the candidate matches
    // there. Twice the length lets a rotation run past the end.
    std::vector<long> failure(2 * n, -1);
    std::size_t k = 0;
    for (std::size_t j = 1; j < 2 * n; ++j) {
        const bool sj = s[j % n];
        long i = failure[j - k - 1];
        while (i != -1 && sj != s[(k + i + 1) % n]) {
            if (!sj && s[(k + i + 1) % n])
                k = j - i - 1;
            i = failure[i];
        }
        if (sj != s[(k + i + 1) % n]) { // here i == -1
            // A smaller letter than the candidate's first makes j the new start: for 10, the false
            // at j = 1 beats the true at 0, so k becomes 1.
            if (!sj && s[k % n])
                k = j;
            failure[j - k] = -1;
        } else {
            failure[j - k] = i + 1;
        }
    }
    return k;
}

bool isItsLeastRotation(const Letters &s)
{
    const std::size_t n = s.size();
    const std::size_t start = leastRotationStart(s);
    // Letters are compared instead of testing start for 0, so a periodic word such as 0101 passes
    // whichever of its equal least rotations was found.
    for (std::size_t i = 0; i < n; ++i)
        if (s[(start + i) % n] != s[i])
            return false;
    return true;
}

BinaryWord repeated(std::size_t count, bool letter)
{
    BinaryWord w;
    w.assign(count, letter);
    return w;
}

} // namespace

BinaryWord::BinaryWord(const std::string &text)
{
    BinaryWord::fromString(text);
}

BinaryWord::~BinaryWord() = default;

void BinaryWord::fromString(const std::string &text)
{
    // Clearing first makes a second call replace the letters instead of appending to them.
    clear();
    reserve(text.size());
    for (char c : text)
        push_back(c == 't' || c == '1');
}

// Writes digits only, so a word read from "tf" comes back as "10".
std::string BinaryWord::toString() const
{
    std::string text;
    text.reserve(size());
    for (bool letter : letters(*this))
        text.push_back(letter ? '1' : '0');
    return text;
}

bool BinaryWord::sameSize(const BinaryWord &w) const { return size() == w.size(); }

unsigned int BinaryWord::occOf(bool b) const
{
    return static_cast<unsigned int>(std::count(begin(), end(), b));
}

int BinaryWord::indexOf(unsigned int n, bool b) const
{
    if (n == 0)
        return -1;
    unsigned int seen = 0;
    // The count advances only on letters equal to b: in 0110 the second true is at index 2.
    for (std::size_t i = 0; i < size(); ++i)
        if ((*this)[i] == b && ++seen == n)
            return static_cast<int>(i);
    return -1;
}

bool BinaryWord::operator==(const BinaryWord &w) const { return letters(*this) == letters(w); }

bool BinaryWord::operator<(const BinaryWord &w) const
{
    if (size() != w.size())
        return false;
    // The highest differing index decides, so 10 < 01, the reverse of the letter-0-first order
    // that leastRotation uses.
    for (std::size_t i = size(); i-- > 0;)
        if ((*this)[i] != w[i])
            return !(*this)[i];
    return false;
}

bool BinaryWord::operator>(const BinaryWord &w) const
{
    if (size() != w.size())
        return false;
    for (std::size_t i = size(); i-- > 0;)
        if ((*this)[i] != w[i])
            return (*this)[i];
    return false;
}

BinaryWord BinaryWord::max(unsigned int a, unsigned int b) const
{
    // Keeps b - a from wrapping below zero. Only the arguments matter, not this word's letters:
    // max(2, 5) is 11000 and min(2, 5) is 00011.
    if (a > b)
        return {};
    return repeated(a, true).concat(repeated(b - a, false));
}

BinaryWord BinaryWord::min(unsigned int a, unsigned int b) const
{
    if (a > b)
        return {};
    return repeated(b - a, false).concat(repeated(a, true));
}

BinaryWord BinaryWord::smooth(unsigned int a, unsigned int b, bool early) const
{
    // b == 0 would divide by zero; an empty period is the only sound answer.
    if (a > b || b == 0)
        return {};
    // Spreads a trues over b letters by following the multiples of a modulo b. For a = 2 and b = 5
    // the remainders are 2, 4, 1, 3, 0, giving 10100 when early and 00101 otherwise.
    BinaryWord w;
    unsigned int accumulator = 0;
    for (;;) {
        accumulator += a; // wraps like the historical k*a in 32 bits
        const unsigned int r = accumulator % b;
        w.push_back(early ? (0 < r && r <= a) : (r < a));
        // A zero remainder closes the period, so 2 in 4 yields two letters, not four.
        if (r == 0)
            return w;
    }
}

BinaryWord BinaryWord::smoothMin(unsigned int a, unsigned int b) const { return smooth(a, b, false); }

BinaryWord BinaryWord::smoothMax(unsigned int a, unsigned int b) const { return smooth(a, b, true); }

BinaryWord BinaryWord::subword(unsigned int i, unsigned int j)
{
    if (i >= j || i >= size() || j >= size())
        return {};
    BinaryWord w;
    w.assign(begin() + i, begin() + j);
    return w;
}

BinaryWord BinaryWord::concat(const BinaryWord &w) const
{
    BinaryWord out(*this);
    out.insert(out.end(), w.begin(), w.end());
    return out;
}

BinaryWord BinaryWord::pack(unsigned int n) const
{
    BinaryWord out;
    out.reserve(size() * n);
    for (bool letter : letters(*this))
        out.insert(out.end(), n, letter);
    return out;
}

BinaryWord BinaryWord::lrot(int n) const
{
    if (empty())
        return {};
    const long long length = static_cast<long long>(size());
    // The remainder of a negative n is negative in C++, so length is added before the second
    // modulo: -1 on four letters becomes 3.
    const std::size_t r = static_cast<std::size_t>(((n % length) + length) % length);
    BinaryWord out;
    out.reserve(size());
    out.insert(out.end(), begin() + r, end());
    out.insert(out.end(), begin(), begin() + r);
    return out;
}

BinaryWord BinaryWord::rrot(int n) const
{
    // -n overflows for INT_MIN; rotate left by the complement instead.
    if (empty())
        return {};
    const long long length = static_cast<long long>(size());
    const long long r = ((static_cast<long long>(n) % length) + length) % length;
    return lrot(static_cast<int>((length - r) % length));
}

BinaryWord BinaryWord::rsh(unsigned int n, bool fill) const
{
    if (empty())
        return {};
    // The shift is taken modulo the length, so shifting 1100 by 4 returns it unchanged instead of
    // all fill; by 1 with false it gives 0110.
    const std::size_t k = n % size();
    BinaryWord out = repeated(k, fill);
    out.insert(out.end(), begin(), end() - k);
    return out;
}

BinaryWord BinaryWord::lsh(unsigned int n, bool fill) const
{
    if (empty())
        return {};
    const std::size_t k = n % size();
    BinaryWord out;
    out.reserve(size());
    out.insert(out.end(), begin() + k, end());
    out.insert(out.end(), k, fill);
    return out;
}

BinaryWord BinaryWord::operator>>(unsigned int n) const { return rsh(n, false); }

BinaryWord BinaryWord::operator<<(unsigned int n) const { return lsh(n, false); }

bool BinaryWord::isEquivalentModuloRotation(const BinaryWord &w) const
{
    // Two empty words are not counted as equivalent.
    if (size() != w.size() || empty())
        return false;
    return leastRotation() == w.leastRotation();
}

BinaryWord BinaryWord::leastRotation() const
{
    return lrot(static_cast<int>(leastRotationStart(*this)));
}

std::pair<bool, BinaryWord> BinaryWord::prev_permutation() const
{
    BinaryWord copy(*this);
    // False means the copy wrapped round to the greatest arrangement, which is still returned.
    const bool existed = std::prev_permutation(copy.begin(), copy.end());
    return {existed, copy};
}

std::pair<bool, BinaryWord> BinaryWord::next_permutation() const
{
    BinaryWord copy(*this);
    const bool existed = std::next_permutation(copy.begin(), copy.end());
    return {existed, copy};
}

std::vector<BinaryWord> BinaryWord::getAllSchedules() const
{
    // Arrangements come in increasing lexicographic order, so the first one
    // met of each rotation class is the class's least rotation: keeping the
    // arrangements that are their own least rotation gives the same list as
    // testing each against every representative found so far.
    BinaryWord working = min(occOfTrue(), static_cast<unsigned int>(size()));
    // The starting word has its falses first, so it is a least rotation and needs no test. Two
    // trues in four letters give 0011 and 0101; an empty word gives one empty schedule.
    std::vector<BinaryWord> schedules{working};
    while (std::next_permutation(working.begin(), working.end()))
        if (isItsLeastRotation(working))
            schedules.push_back(working);
    return schedules;
}

BinaryWord BinaryWord::on(const BinaryWord &w) const
{
    // Each true here consumes one letter of w, so equal counts keep k in range: 1011 on 101 gives
    // 1001.
    if (w.size() != occOfTrue())
        return {};
    BinaryWord out;
    out.reserve(size());
    std::size_t k = 0;
    for (bool letter : letters(*this))
        out.push_back(letter ? bool(w[k++]) : false);
    return out;
}

// Keeps the letters found where w is true, so 1001 when 1100 gives 10. A w without trues gives the
// empty word, just as a length mismatch does.
BinaryWord BinaryWord::when(const BinaryWord &w) const
{
    if (size() != w.size() || empty())
        return {};
    BinaryWord out;
    for (std::size_t i = 0; i < size(); ++i)
        if (w[i])
            out.push_back((*this)[i]);
    return out;
}

// The casts turn vector<bool> element proxies into plain bools before op sees them.
template <typename Op>
BinaryWord BinaryWord::letterWise(const BinaryWord &w, Op op) const
{
    if (size() != w.size() || empty())
        return {};
    BinaryWord out;
    out.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        out.push_back(op(bool((*this)[i]), bool(w[i])));
    return out;
}

namespace {
bool exclusiveOr(bool x, bool y) { return x != y; }
bool conjunction(bool x, bool y) { return x && y; }
bool disjunction(bool x, bool y) { return x || y; }
bool alwaysTrue(bool, bool) { return true; }
} // namespace

// Addition is modulo 2, so it matches ^, and the product matches &.
BinaryWord BinaryWord::operator+(const BinaryWord &w) const { return letterWise(w, exclusiveOr); }
BinaryWord BinaryWord::operator*(const BinaryWord &w) const { return letterWise(w, conjunction); }
BinaryWord BinaryWord::operator^(const BinaryWord &w) const { return letterWise(w, exclusiveOr); }
BinaryWord BinaryWord::operator&(const BinaryWord &w) const { return letterWise(w, conjunction); }
BinaryWord BinaryWord::operator|(const BinaryWord &w) const { return letterWise(w, disjunction); }
BinaryWord BinaryWord::nxor(const BinaryWord &w) const { return letterWise(w, exclusiveOr); }
BinaryWord BinaryWord::nand(const BinaryWord &w) const { return letterWise(w, exclusiveOr); }
BinaryWord BinaryWord::nor(const BinaryWord &w) const { return letterWise(w, alwaysTrue); }
