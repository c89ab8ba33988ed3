#ifndef VAXLOR_READERS_IPXACT_PORTSLOTS_H
#define VAXLOR_READERS_IPXACT_PORTSLOTS_H

#include <cstddef>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

/// The places that a design attaches to one side (inputs or outputs) of one
/// node, with the number (from 1) of the node's port that each comes
/// through among the ports of that side's direction.
///
/// A node's place vectors are indexed by port, as the editor builds them,
/// because an SDF node pairs its k-th weight with its k-th place: a design
/// that lists its interconnections in another order than the ports must
/// still give each place its own port.
template <typename P>
class IPXACT_PortSlots {
public:
    /// `portNumber` from 1, or -1 when the place comes through no port of
    /// that side's direction.
    void attach(int portNumber, P *place) { _attached.emplace_back(portNumber, place); }

    /// Puts every place at its port's slot of a side of `portCount` slots,
    /// unconnected ports left null. When a place has no port number or two
    /// places come through one port, the side cannot be laid out by port:
    /// it then holds the places in the order they were attached, and one
    /// line on standard error says so.
    void fill(std::vector<P *> &side, unsigned int portCount, const std::string &nodeName,
              const char *sideName) const
    {
        if (!byPort(portCount)) {
            std::cerr << sideName << " of " << nodeName
                      << " kept in interconnection order: not every place joins a port of its own\n";
            for (const auto &[number, place] : _attached)
                side.push_back(place);
            return;
        }
        side.assign(portCount, nullptr);
        for (const auto &[number, place] : _attached)
            side[static_cast<unsigned int>(number) - 1] = place;
    }

private:
    bool byPort(unsigned int portCount) const
    {
        std::vector<bool> taken(portCount + std::size_t{1}, false);
        for (const auto &[number, place] : _attached) {
            if (number < 1 || static_cast<unsigned int>(number) > portCount || taken[number])
                return false;
            taken[number] = true;
        }
        return true;
    }

    std::vector<std::pair<int, P *>> _attached;
};

#endif
