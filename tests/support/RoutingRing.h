#ifndef VAXLOR_TESTS_SUPPORT_ROUTINGRING_H
#define VAXLOR_TESTS_SUPPORT_ROUTINGRING_H

#include "model/GraphKMEG.h"
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"

#include "support/GraphFixture.h"

namespace vaxlor::test {

/// T -> p0 -> select S -> (p1, p2) -> merge M -> p3 -> T, one token on p3;
/// S and M route by the word (01).
struct RoutingRing {
    RoutingRing()
    {
        t = f.add<NodeTransitionKMEG>("T");
        s = f.add<NodeSelect>("S");
        m = f.add<NodeMerge>("M");
        f.connect(t, s, 0);
        f.connect(s, m, 0);
        f.connect(s, m, 0);
        f.connect(m, t, 1);
        s->scheduler.word.fromString("(01)");
        m->scheduler.word.fromString("(01)");
    }
    GraphFixture<GraphKMEG> f;
    NodeTransitionKMEG *t;
    NodeSelect *s;
    NodeMerge *m;
};

} // namespace vaxlor::test

#endif
