/*
 * Compares and prints relay stations by their markings; name and capacity do not affect equality.
 */
#include "model/RelayStation.h"

RelayStation::~RelayStation() = default;

bool RelayStation::operator==(const RelayStation &r) const
{
    return tokens == r.tokens && initialTokens == r.initialTokens;
}

std::ostream &operator<<(std::ostream &os, const RelayStation &r)
{
    return os << "RelayStation[" << r.initialTokens << ":" << r.tokens << "]";
}
