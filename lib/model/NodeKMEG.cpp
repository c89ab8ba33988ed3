/*
 * Books a firing in trace and budget; mayFire must hold first, since an unsigned budget of 0 would
 * wrap.
 */
#include "model/NodeKMEG.h"

NodeKMEG::~NodeKMEG() = default;

void NodeKMEG::spendFiring()
{
    appendTrace(true);
    --remainingFirings;
}
