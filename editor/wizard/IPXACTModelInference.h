#ifndef VAXLOR_EDITOR_WIZARD_IPXACTMODELINFERENCE_H
#define VAXLOR_EDITOR_WIZARD_IPXACTMODELINFERENCE_H

#include <string>

class IPXACT_Parser;

/// The IP-XACT wizard's own numbering of graph kinds. It differs from the
/// scene's graph kind and never leaves the wizard.
namespace WizardKind {
enum : int {
    None = 0,
    MG = 1,
    MGCapacity = 2,
    KMEG = 3,
    SDF = 4,
    SDFCapacity = 5,
    LID = 6,
    UniformSDF = 7,
    UniformSDFCapacity = 8,
};
}

/// Guesses which graph kind a set of IP-XACT files describes from the roles
/// that the vendor extensions give their components.
class IPXACTModelInference {
public:
    /// Components by role. A component counts in at most one node counter
    /// (the most specific role) and at most one arc counter.
    struct Counts {
        unsigned int places = 0;
        unsigned int placeCapacities = 0;
        unsigned int relayStations = 0;
        unsigned int nodes = 0;
        unsigned int kmegNodes = 0;
        unsigned int sdfNodes = 0;
        unsigned int uniformSDFNodes = 0;
    };

    struct Kind {
        int code;
        /// The name the check report shows.
        const char *name;
    };

    static Counts count(const IPXACT_Parser &parser);
    /// "Places[P]<br>PlaceCapacity[C]<br>...", the counts as the report lists them.
    static std::string summary(const Counts &counts);
    /// The first rule that holds wins, so mixed files still get one answer:
    /// plain places outrank capacity places, SDF nodes outrank plain ones.
    static Kind infer(const Counts &counts);
};

#endif
