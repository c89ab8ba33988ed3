#ifndef VAXLOR_TESTS_READERS_XMIFIXTURES_H
#define VAXLOR_TESTS_READERS_XMIFIXTURES_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Hand-written UML activity diagrams as an XMI 2.1 file lays them out: the
// activity is an "ownedBehavior" of a component inside the model.
namespace vaxlor::test {

/// ` name="value"`, or nothing for an absent attribute.
inline std::string xmlAttribute(const std::string &name, const std::optional<std::string> &value)
{
    return value ? " " + name + "=\"" + *value + "\"" : "";
}

/// A "node" element; an empty id list is left out.
inline std::string xmiNode(const std::string &type, const std::string &id, const std::string &incoming = "",
                           const std::string &outgoing = "")
{
    return "<node" + xmlAttribute("xmi:type", type) + xmlAttribute("xmi:id", id) + xmlAttribute("name", id)
        + (incoming.empty() ? "" : xmlAttribute("incoming", incoming))
        + (outgoing.empty() ? "" : xmlAttribute("outgoing", outgoing)) + "/>\n";
}

inline std::string action(const std::string &id, const std::string &incoming = "", const std::string &outgoing = "")
{
    return xmiNode("uml:OpaqueAction", id, incoming, outgoing);
}

inline std::string fork(const std::string &id, const std::string &incoming = "", const std::string &outgoing = "")
{
    return xmiNode("uml:ForkNode", id, incoming, outgoing);
}

inline std::string initial(const std::string &id, const std::string &outgoing)
{
    return xmiNode("uml:InitialNode", id, "", outgoing);
}

inline std::string mergeNode(const std::string &id, const std::string &incoming, const std::string &outgoing)
{
    return xmiNode("uml:MergeNode", id, incoming, outgoing);
}

/// An "edge" element with a guard, and a weight when `weight` is given.
inline std::string edge(const std::string &id, const std::string &source, const std::string &target,
                        const std::optional<std::string> &weight = std::nullopt)
{
    std::string text = "<edge xmi:type=\"uml:ControlFlow\"" + xmlAttribute("xmi:id", id) + xmlAttribute("name", id)
        + xmlAttribute("source", source) + xmlAttribute("target", target) + ">\n"
        + "  <guard xmi:type=\"uml:LiteralBoolean\" xmi:id=\"" + id + "_guard\" name=\"" + id + "_guard\"/>\n";
    if (weight)
        text += "  <weight xmi:type=\"uml:LiteralString\" xmi:id=\"" + id + "_weight\" name=\"" + id
            + "_weight\" value=\"" + *weight + "\"/>\n";
    return text + "</edge>\n";
}

inline std::string activity(const std::string &body, const std::string &type = "uml:Activity",
                            const std::string &id = "activity")
{
    return "<ownedBehavior xmi:type=\"" + type + "\" xmi:id=\"" + id + "\" name=\"" + id + "\">\n" + body
        + "</ownedBehavior>\n";
}

/// A model holding one component whose behaviours are `activities`.
inline std::string xmiDocument(const std::string &activities)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<xmi:XMI xmi:version=\"2.1\" xmlns:xmi=\"http://schema.omg.org/spec/XMI/2.1\""
           " xmlns:uml=\"http://www.eclipse.org/uml2/3.0.0/UML\">\n"
           "<uml:Model xmi:id=\"model\" name=\"model\">\n"
           "<packagedElement xmi:type=\"uml:Component\" xmi:id=\"component\" name=\"component\">\n"
        + activities + "</packagedElement>\n</uml:Model>\n</xmi:XMI>\n";
}

/// T1 -e1-> F1 -e2-> T2 -e3-> F2 -e4-> T1, with the initial nodes I1 and I2
/// each feeding F2 once: F2 starts with two tokens. The rates (3 out of T1,
/// 2 into T2, 2 out of T2, 3 into T1) balance with T1 firing twice and T2
/// three times.
inline std::string twoTransitionCycle()
{
    return activity(action("T1", "e4", "e1") + fork("F1", "e1", "e2") + action("T2", "e2", "e3")
                    + fork("F2", "e3 e5 e6", "e4") + initial("I1", "e5") + initial("I2", "e6")
                    + edge("e1", "T1", "F1", "3") + edge("e2", "F1", "T2", "2") + edge("e3", "T2", "F2", "2")
                    + edge("e4", "F2", "T1", "3") + edge("e5", "I1", "F2") + edge("e6", "I2", "F2"));
}

} // namespace vaxlor::test

#endif
