#ifndef VAXLOR_MODEL_NSYNCHRONOUSWORD_H
#define VAXLOR_MODEL_NSYNCHRONOUSWORD_H

#include "model/BinaryWord.h"

/// An ultimately periodic word u(v): the initial part u, then v for ever.
/// The letters of the BinaryWord base are carried along but not used here.
class NSynchronousWord : public BinaryWord {
public:
    NSynchronousWord() = default;
    NSynchronousWord(const NSynchronousWord &) = default;
    NSynchronousWord &operator=(const NSynchronousWord &) = default;
    ~NSynchronousWord() override;

    unsigned int getPeriod() const;
    unsigned int getPeriodicity() const;
    /// Parts are compared as they stand: 1(1) and (1) differ.
    bool operator==(const NSynchronousWord &w) const;
    /// Reads "u(v)"; '(' starts the periodic part, unknown characters are skipped.
    void fromString(const std::string &text) override;
    std::string toString() const;
    /// Moves letters from the end of init into the periodic part while the
    /// denoted infinite word stays the same; true when a letter moved.
    bool compressInit();

    BinaryWord init;
    BinaryWord periodic;
};

#endif
