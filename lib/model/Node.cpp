/*
 * Gives the polymorphic node base its out-of-line destructor, so derived nodes can be deleted
 * through it.
 */
#include "model/Node.h"

Node::~Node() = default;
