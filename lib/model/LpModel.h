#ifndef VAXLOR_MODEL_LPMODEL_H
#define VAXLOR_MODEL_LPMODEL_H

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

// lp_solve's model type, declared under lp_solve's own name so that its
// header stays in LpModel.cpp: it defines macros (LE, EQ, TRUE, NORMAL, ...)
// that would clash with code that includes ours.
struct _lprec;

namespace vaxlor {

/// The fixed text reported for an lp_solve solve() result; every text begins
/// with "lp_solve: ", and codes without a text of their own share one.
std::string lpSolveStatusText(int status);
/// True for the results after which a solution can be read back: optimal and
/// sub-optimal.
bool lpSolveHasSolution(int status);
/// The status text as one line: on std::cout when a solution can be read
/// back, on std::cerr otherwise.
void reportLpSolveStatus(int status);
// lp_solve's result codes that callers name.
int lpSolveOptimalStatus();
int lpSolveSubOptimalStatus();
int lpSolveInfeasibleStatus();
int lpSolveUnboundedStatus();
int lpSolveNumericalFailureStatus();
/// The result of a solve that its abort check ended.
int lpSolveUserAbortStatus();
/// True for the results of a solve that failed on the program it was given
/// (a numerical failure, a failed branch and bound, ...), as opposed to
/// those that answer it (a solution, infeasible, unbounded) and those that
/// stopped it (a cancel, a timeout, no memory).
bool lpSolveRelaxationFailed(int status);

/// One lp_solve model, created empty (no rows) with a fixed number of columns
/// and freed with the object. Columns are numbered from 0 here; the wrapper
/// maps them to lp_solve's columns 1 to n. Operations answer false where
/// lp_solve refuses, and also on a model that could not be made (see valid).
///
/// Rows are added in lp_solve's row mode, entered by addConstraint and left
/// by any other operation, so callers never see the mode.
class LpModel {
public:
    enum class RowType { LessOrEqual, GreaterOrEqual, Equal };

    /// A coefficient of a row: column (from 0) and value.
    struct Term {
        int column;
        double value;
    };

    explicit LpModel(int columns);
    ~LpModel();
    LpModel(const LpModel &) = delete;
    LpModel &operator=(const LpModel &) = delete;

    /// False when lp_solve could not make the model.
    bool valid() const { return _lp != nullptr; }
    int columns() const { return _columns; }
    /// lp_solve's own handle, for fields that expose the model while it runs.
    _lprec *handle() const { return _lp; }

    void setMinimise();
    void setMaximise();
    /// One coefficient per column.
    bool setObjective(const std::vector<double> &coefficients);
    bool setInteger(int column, bool integer = true);
    /// Appends the row sum(terms) <type> rhs; columns left out have
    /// coefficient 0, and a column named twice adds up.
    bool addConstraint(const std::vector<Term> &terms, RowType type, double rhs);
    /// lp_solve's value for an unbounded side.
    double infinity() const;
    bool setBounds(int column, double lower, double upper);
    void setBranchAndBoundDepthLimit(int limit);
    /// Makes solve() give up with lp_solve's timeout result after that many
    /// seconds; 0 lets it run without a limit.
    void setTimeout(long seconds);
    /// The next solve starts afresh, not from the basis of the last one.
    void resetBasis();
    /// Whether solves scale the model first, as lp_solve does unless told
    /// otherwise. Its scaling now and then fails numerically on small
    /// models of right-hand sides near 1e8 that it solves unscaled.
    void setScaled(bool scaled);
    /// Called again and again while solve() runs; once it answers false,
    /// it is not asked again and solve() ends with lpSolveUserAbortStatus().
    /// Empty: never asked.
    void setAbortCheck(std::function<bool()> keepGoing);

    bool writeLp(const std::string &fileName);
    bool writeMps(const std::string &fileName);
    /// lp_solve prints a model as a dense table, every row with every
    /// column: beyond these sizes nobody reads it, and a large graph's table
    /// takes minutes and gigabytes.
    static constexpr int printableColumns = 50;
    static constexpr int printableRows = 100;
    static bool printable(int rows, int columns) { return columns <= printableColumns && rows <= printableRows; }
    /// The line that stands for the table of a model beyond the printable sizes.
    static void printSize(std::ostream &out, int rows, int columns);
    int rows() const;
    /// Writes lp_solve's table of the model to out, or, for a model beyond
    /// the printable sizes, one line with its size.
    void print(std::ostream &out);

    /// lp_solve's result code; lpSolveStatusText names it. A model whose
    /// objective reaches lp_solve's infinity is unbounded, whatever lp_solve
    /// answers.
    int solve();
    double objective() const;
    /// The value of every column after a solve, or nothing when lp_solve has
    /// none to give.
    std::optional<std::vector<double>> variables() const;
    /// The dual value of every row after a solve of a model without integer
    /// columns, or nothing when lp_solve has none to give. Rows "at most" of
    /// a maximisation and rows "at least" of a minimisation that bind have
    /// values of at least 0.
    std::optional<std::vector<double>> rowDuals() const;

private:
    /// Runs an lp_solve call that may write on the model's output stream and
    /// hands what it wrote to out, so it lands in order with our own lines
    /// and follows out's redirections.
    template <typename Call>
    void writingTo(std::ostream &out, Call call);
    void leaveRowMode();

    struct AbortCheck {
        std::function<bool()> keepGoing;
        bool stopped = false;
    };

    _lprec *_lp = nullptr;
    int _columns = 0;
    bool _rowMode = false;
    /// lp_solve's scaling mode of a new model.
    int _scaling = 0;
    AbortCheck _abortCheck;
};

} // namespace vaxlor

#endif
