/*
 * Keeps a token count beside the initial one it started from.
 */
#include "model/Place.h"

Place::~Place() = default;

void Place::setInitialTokens(unsigned int n)
{
    _initialTokens = n;
    _tokens = n;
}

void Place::tokensDec()
{
    if (_tokens > 0)
        --_tokens;
}

bool Place::operator==(const Place &p) const
{
    return _tokens == p._tokens && _initialTokens == p._initialTokens;
}

std::ostream &operator<<(std::ostream &os, const Place &p)
{
    // Initial count first: Place[2:1] began with 2 tokens and now holds 1.
    return os << "Place[" << p.initialTokens() << ":" << p.tokens() << "]";
}
