#ifndef VAXLOR_MODEL_PLACECAPACITY_H
#define VAXLOR_MODEL_PLACECAPACITY_H

#include "model/Place.h"

/// A place of the capacity graph kinds: a place that also bounds its tokens.
class PlaceCapacity : public Place {
public:
    PlaceCapacity() = default;
    ~PlaceCapacity() override;

    virtual void setCapacity(unsigned int c);
    virtual unsigned int capacity() const;
    virtual void setOptimalCapacity(unsigned int c);
    virtual unsigned int optimalCapacity() const;

    using Place::operator==;
    /// Compares the markings and the capacities.
    virtual bool operator==(const PlaceCapacity &p) const;

protected:
    unsigned int _capacity = 0;
    unsigned int _optimalCapacity = 0;
};

std::ostream &operator<<(std::ostream &os, const PlaceCapacity &p);

#endif
