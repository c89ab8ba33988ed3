/*
 * Frees the owned Equalization record, whose full definition delete needs here.
 */
#include "model/Equalizable.h"

#include "analysis/Equalization.h"

Equalizable::~Equalizable()
{
    delete lastEqualization;
    lastEqualization = nullptr;
}
