/*
 * Accepts finite numbers up to and including the limit, of either sign, and words the reason for
 * refusing.
 */
#include "archive/StoredNumber.h"

#include <cmath>

bool StoredNumber::isStorable(double value)
{
    return std::isfinite(value) && std::fabs(value) <= largest;
}

std::string StoredNumber::fault(const char *element)
{
    return std::string("the value of element \"") + element + "\" is not a finite number of at most " + largestText
           + " in magnitude";
}
