#ifndef VAXLOR_MODEL_RELAYSTATION_H
#define VAXLOR_MODEL_RELAYSTATION_H

#include <ostream>
#include <string>

/// The arc of a latency-insensitive design: it holds at most two tokens in
/// normal operation. Callers write the token counts directly.
class RelayStation {
public:
    RelayStation() = default;
    virtual ~RelayStation();

    bool isEmpty() const { return tokens == 0; }
    bool isHalf() const { return tokens == 1; }
    bool isFull() const { return tokens == 2; }
    /// Only above three tokens: exactly three is in none of the four states.
    bool isError() const { return tokens > 3; }

    virtual bool operator==(const RelayStation &r) const;

    std::string name;
    unsigned int tokens = 0;
    unsigned int initialTokens = 0;
    /// The room of the station in tokens, as capacity sizing reports it: 2 on
    /// the back stations that GraphLID::init() makes, 2 plus the room added
    /// after a sizing run; 0 otherwise. Firing does not read it.
    unsigned int capacity = 0;
};

std::ostream &operator<<(std::ostream &os, const RelayStation &r);

#endif
