/*
 * Two states are equal when the inherited sameParts says so.
 */
#include "model/KMEGState.h"

KMEGState::~KMEGState() = default;

bool KMEGState::operator==(const KMEGState &s) const { return sameParts(s); }
