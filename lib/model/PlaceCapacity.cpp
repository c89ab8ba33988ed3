/*
 * Adds capacity figures to a place; they are stored and reported, but no setter here checks the
 * token count against them.
 */
#include "model/PlaceCapacity.h"

PlaceCapacity::~PlaceCapacity() = default;

void PlaceCapacity::setCapacity(unsigned int c) { _capacity = c; }

unsigned int PlaceCapacity::capacity() const { return _capacity; }

void PlaceCapacity::setOptimalCapacity(unsigned int c) { _optimalCapacity = c; }

unsigned int PlaceCapacity::optimalCapacity() const { return _optimalCapacity; }

bool PlaceCapacity::operator==(const PlaceCapacity &p) const
{
    // The optimal capacity is left out, so places that differ only in it are equal.
    return tokens() == p.tokens() && initialTokens() == p.initialTokens() && capacity() == p.capacity();
}

std::ostream &operator<<(std::ostream &os, const PlaceCapacity &p)
{
    return os << "PlaceCapacity[" << p.initialTokens() << ":" << p.tokens() << ":" << p.capacity() << "]";
}
