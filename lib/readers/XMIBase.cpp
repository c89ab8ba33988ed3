/*
 * Renders type, id and name as one line, which derived records extend.
 */
#include "readers/XMIBase.h"

XMIBase::~XMIBase() = default;

std::string XMIBase::toString() const
{
    return " type: <<" + type + ">>" + " id: <<" + id + ">> " + " name: " + name + "\n";
}
