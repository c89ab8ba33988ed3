/*
 * Turns the vendor extension texts of a component into token counts, capacities, weights and
 * schedule words, and writes the builders' report lines. The overloads for places and nodes set
 * the fields that their model class has, all numbers going through the same parsing function with
 * the element and instance named. Padding is a separate step, to be taken once the rates are read
 * and the places attached, since it compares the two.
 */
#include "readers/IPXACT_BuildSteps.h"

#include "model/NSynchronousWord.h"
#include "model/NodeSDF_base.h"
#include "model/NodeUniformSDF_base.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"
#include "support/ParseUnsignedNumber.h"

#include <algorithm>
#include <iostream>

namespace vaxlor::ipxact {

namespace {

unsigned int initialTokens(const IPXACT_VAXLOR_VENDOREXTENSIONS &texts, const std::string &instance)
{
    return parseUnsignedNumber(texts.initial_tokens, "pelta:initial_tokens", instance);
}

std::vector<unsigned int> weights(const std::vector<std::string> &texts, const char *element,
                                  const std::string &instance)
{
    std::vector<unsigned int> values;
    // One value per text, in the same order, because a weight's index is its port's.
    values.reserve(texts.size());
    for (const std::string &text : texts)
        values.push_back(parseUnsignedNumber(text, element, instance));
    return values;
}

} // namespace

void readWord(NSynchronousWord &word, const std::string &text)
{
    if (text != "()")
        word.fromString(text);
}

void readPlace(Place &place, const IPXACT_VAXLOR_VENDOREXTENSIONS &texts, const std::string &instance)
{
    const unsigned int tokens = initialTokens(texts, instance);
    // Both counts come from one parsed value, so a place starts with its current tokens equal to
    // its initial ones.
    place.setInitialTokens(tokens);
    place.setTokens(tokens);
}

void readPlace(PlaceCapacity &place, const IPXACT_VAXLOR_VENDOREXTENSIONS &texts, const std::string &instance)
{
    // The cast selects the overload for Place; without it this function would call itself without
    // end.
    readPlace(static_cast<Place &>(place), texts, instance);
    place.setCapacity(parseUnsignedNumber(texts.capacity, "pelta:capacity", instance));
}

void readPlace(RelayStation &station, const IPXACT_VAXLOR_VENDOREXTENSIONS &texts, const std::string &instance)
{
    station.initialTokens = initialTokens(texts, instance);
    station.tokens = station.initialTokens;
}

void readRates(NodeSDF_base &node, const IPXACT_VAXLOR_VENDOREXTENSIONS &texts, const std::string &instance)
{
    node.inputWeights = weights(texts.inputWeights, "pelta:inputWeight", instance);
    node.outputWeights = weights(texts.outputWeights, "pelta:outputWeight", instance);
}

void readRates(NodeUniformSDF_base &node, const IPXACT_VAXLOR_VENDOREXTENSIONS &texts, const std::string &instance)
{
    node.weight = parseUnsignedNumber(texts.weight, "pelta:weight", instance);
}

void padRates(NodeSDF_base &node, std::size_t inputsInUse, std::size_t outputsInUse, const std::string &nodeName)
{
    if (node.inputWeights.size() >= inputsInUse && node.outputWeights.size() >= outputsInUse)
        return;
    // Only a short list is resized, since resizing a longer one would cut off weights: with 3
    // inputs in use, {4} becomes {4, 1, 1}, while {4, 2, 5, 6} stays whole.
    if (node.inputWeights.size() < inputsInUse)
        node.inputWeights.resize(inputsInUse, 1);
    if (node.outputWeights.size() < outputsInUse)
        node.outputWeights.resize(outputsInUse, 1);
    // One line even when both sides were padded.
    std::cerr << "weights of " << nodeName << " padded with 1: more places attached than weights given\n";
}

unsigned int countPorts(const IPXACT_COMPONENT &component, IPXACT_PORT::direction_t direction)
{
    const auto ofDirection = [&](const IPXACT_PORT &port) { return port.direction == direction; };
    // Only an exact match counts, so a port of another or unknown direction is left out.
    return static_cast<unsigned int>(std::count_if(component.ports.begin(), component.ports.end(), ofDirection));
}

void reportRoleError(const char *signature)
{
    std::cerr << signature << '\n';
    std::cerr << " error  \n";
}

void reportLine(const char *text, std::size_t number) { std::cout << text << number << '\n'; }

void reportLine(const char *text) { std::cout << text << '\n'; }

} // namespace vaxlor::ipxact
