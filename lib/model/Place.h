#ifndef VAXLOR_MODEL_PLACE_H
#define VAXLOR_MODEL_PLACE_H

#include <ostream>
#include <string>

/// An arc of the place-based graph kinds: it holds tokens between one
/// producing and one consuming node. Nodes point to their places, not the
/// other way round.
class Place {
public:
    Place() = default;
    virtual ~Place();

    unsigned int tokens() const { return _tokens; }
    unsigned int maxTokens() const { return _maxTokens; }
    unsigned int initialTokens() const { return _initialTokens; }
    void setTokens(unsigned int n) { _tokens = n; }
    void setMaxTokens(unsigned int n) { _maxTokens = n; }
    /// Also resets the current marking to the initial one.
    void setInitialTokens(unsigned int n);
    void tokensInc() { ++_tokens; }
    /// Stays at 0 on an empty place.
    void tokensDec();

    /// Compares the markings only; names and bounds do not count.
    virtual bool operator==(const Place &p) const;

    std::string name;

protected:
    unsigned int _tokens = 0;
    unsigned int _maxTokens = 0;
    unsigned int _initialTokens = 0;
};

std::ostream &operator<<(std::ostream &os, const Place &p);

#endif
