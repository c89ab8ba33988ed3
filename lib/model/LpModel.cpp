// The one place that includes lp_solve's header: its macros stay here.
#include "model/LpModel.h"

#include <lpsolve/lp_lib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace vaxlor {

namespace {

struct StatusText {
    int status;
    const char *text;
};

// The texts are the ones users and scripts already know, spelling included.
constexpr StatusText statusTexts[] = {
    {NOMEMORY, "lp_solve: Out of memory"},
    {OPTIMAL, "lp_solve: An optimal solution was obtained"},
    {SUBOPTIMAL, "lp_solve: The model is sub-optimal. Only happens if there are integer variables and there is "
                 "already an integer solution found. The solution is not guaranteed the most optimal one"},
    {INFEASIBLE, "lp_solve: The model is infeasible"},
    {UNBOUNDED, "lp_solve: The model is unbounded"},
    {DEGENERATE, "lp_solve: The model is degenerative"},
    {NUMFAILURE, "lp_solve: Numerical failure encountered"},
    {USERABORT, "lp_solve: The abort routine returned TRUE"},
    {TIMEOUT, "lp_solve: A timeout occurred"},
    {PRESOLVED, "lp_solve: The model could be solved by presolve"},
    {PROCFAIL, "lp_solve: The B&B routine failed"},
    {PROCBREAK, "lp_solve: The B&B was stopped because of a break-at-firs tor a break-at-value"},
    {FEASFOUND, "lp_solve: A feasible B&B solution was found"},
    {NOFEASFOUND, "lp_solve: No feasible B&B solution found"},
};

constexpr const char *unknownStatusText = "lp_solve: unknown error ";

int rowTypeCode(LpModel::RowType type)
{
    switch (type) {
    case LpModel::RowType::LessOrEqual:
        return LE;
    case LpModel::RowType::GreaterOrEqual:
        return GE;
    case LpModel::RowType::Equal:
        break;
    }
    return EQ;
}

bool validColumn(int column, int columns) { return column >= 0 && column < columns; }

} // namespace

std::string lpSolveStatusText(int status)
{
    for (const StatusText &entry : statusTexts)
        if (entry.status == status)
            return entry.text;
    return unknownStatusText;
}

bool lpSolveHasSolution(int status) { return status == OPTIMAL || status == SUBOPTIMAL; }

void reportLpSolveStatus(int status)
{
    std::ostream &out = lpSolveHasSolution(status) ? std::cout : std::cerr;
    out << lpSolveStatusText(status) << '\n';
}

int lpSolveOptimalStatus() { return OPTIMAL; }
int lpSolveSubOptimalStatus() { return SUBOPTIMAL; }
int lpSolveInfeasibleStatus() { return INFEASIBLE; }
int lpSolveUnboundedStatus() { return UNBOUNDED; }
int lpSolveNumericalFailureStatus() { return NUMFAILURE; }
int lpSolveUserAbortStatus() { return USERABORT; }

bool lpSolveRelaxationFailed(int status)
{
    return !lpSolveHasSolution(status) && status != INFEASIBLE && status != UNBOUNDED && status != USERABORT &&
           status != TIMEOUT && status != NOMEMORY;
}

LpModel::LpModel(int columns) : _columns(columns < 0 ? 0 : columns)
{
    _lp = make_lp(0, _columns);
    // lp_solve's default verbosity narrates every solve on standard output;
    // only its critical messages belong in our console.
    if (_lp) {
        set_verbose(_lp, CRITICAL);
        _scaling = get_scaling(_lp);
    }
}

LpModel::~LpModel()
{
    if (_lp)
        delete_lp(_lp);
}

template <typename Call>
void LpModel::writingTo(std::ostream &out, Call call)
{
    char *text = nullptr;
    std::size_t length = 0;
    FILE *buffer = open_memstream(&text, &length);
    if (!buffer) {
        call();
        return;
    }
    set_outputstream(_lp, buffer);
    call();
    // Back to lp_solve's default stream before the buffer goes away.
    set_outputstream(_lp, nullptr);
    std::fclose(buffer);
    out.write(text, static_cast<std::streamsize>(length));
    out.flush();
    std::free(text);
}

void LpModel::leaveRowMode()
{
    if (_lp && _rowMode) {
        set_add_rowmode(_lp, FALSE);
        _rowMode = false;
    }
}

void LpModel::setMinimise()
{
    leaveRowMode();
    if (_lp)
        set_minim(_lp);
}

void LpModel::setMaximise()
{
    leaveRowMode();
    if (_lp)
        set_maxim(_lp);
}

bool LpModel::setObjective(const std::vector<double> &coefficients)
{
    leaveRowMode();
    if (!_lp || coefficients.size() != static_cast<std::size_t>(_columns))
        return false;
    // lp_solve reads element 0 of a row as the right-hand side; it is unused.
    std::vector<REAL> row(coefficients.size() + 1, 0.0);
    for (std::size_t j = 0; j < coefficients.size(); ++j)
        row[j + 1] = coefficients[j];
    return set_obj_fn(_lp, row.data()) == TRUE;
}

bool LpModel::setInteger(int column, bool integer)
{
    leaveRowMode();
    if (!_lp || !validColumn(column, _columns))
        return false;
    return set_int(_lp, column + 1, integer ? TRUE : FALSE) == TRUE;
}

bool LpModel::addConstraint(const std::vector<Term> &terms, RowType type, double rhs)
{
    if (!_lp)
        return false;
    for (const Term &term : terms)
        if (!validColumn(term.column, _columns))
            return false;
    // lp_solve does not add up the coefficients of a column named twice in
    // one row (it keeps neither): the row goes to it with each column once.
    std::vector<Term> summed = terms;
    std::sort(summed.begin(), summed.end(), [](const Term &a, const Term &b) { return a.column < b.column; });
    std::vector<REAL> values;
    std::vector<int> columns;
    values.reserve(summed.size());
    columns.reserve(summed.size());
    for (const Term &term : summed) {
        if (!columns.empty() && columns.back() == term.column + 1) {
            values.back() += term.value;
            continue;
        }
        values.push_back(term.value);
        columns.push_back(term.column + 1);
    }
    if (!_rowMode) {
        set_add_rowmode(_lp, TRUE);
        _rowMode = true;
    }
    // lp_solve reads through both arrays even for a row without terms
    // (once the model has been solved): they must not be null.
    REAL noValue = 0.0;
    int noColumn = 0;
    return add_constraintex(_lp, static_cast<int>(values.size()), values.empty() ? &noValue : values.data(),
                            columns.empty() ? &noColumn : columns.data(), rowTypeCode(type), rhs) == TRUE;
}

double LpModel::infinity() const { return _lp ? get_infinite(_lp) : 1e30; }

bool LpModel::setBounds(int column, double lower, double upper)
{
    leaveRowMode();
    if (!_lp || !validColumn(column, _columns))
        return false;
    return set_bounds(_lp, column + 1, lower, upper) == TRUE;
}

void LpModel::setBranchAndBoundDepthLimit(int limit)
{
    leaveRowMode();
    if (_lp)
        set_bb_depthlimit(_lp, limit);
}

void LpModel::setTimeout(long seconds)
{
    leaveRowMode();
    if (_lp)
        set_timeout(_lp, seconds < 0 ? 0 : seconds);
}

void LpModel::resetBasis()
{
    leaveRowMode();
    if (_lp)
        default_basis(_lp);
}

void LpModel::setScaled(bool scaled)
{
    leaveRowMode();
    if (!_lp)
        return;
    // A model solved once holds its scaled values: they are undone first.
    if (!scaled)
        unscale(_lp);
    set_scaling(_lp, scaled ? _scaling : SCALE_NONE);
}

void LpModel::setAbortCheck(std::function<bool()> keepGoing)
{
    leaveRowMode();
    _abortCheck.keepGoing = std::move(keepGoing);
    if (!_lp)
        return;
    // lp_solve asks its abort function whether to stop (TRUE), and may ask
    // again on its way out: the answer stays, and the check is not asked
    // again once it said no.
    lphandle_intfunc *const askToStop = [](lprec *, void *check) -> int {
        auto &abort = *static_cast<AbortCheck *>(check);
        abort.stopped = abort.stopped || !abort.keepGoing();
        return abort.stopped ? TRUE : FALSE;
    };
    put_abortfunc(_lp, _abortCheck.keepGoing ? askToStop : nullptr, &_abortCheck);
}

bool LpModel::writeLp(const std::string &fileName)
{
    leaveRowMode();
    if (!_lp)
        return false;
    std::string name = fileName;
    return write_lp(_lp, name.data()) == TRUE;
}

bool LpModel::writeMps(const std::string &fileName)
{
    leaveRowMode();
    if (!_lp)
        return false;
    std::string name = fileName;
    return write_mps(_lp, name.data()) == TRUE;
}

void LpModel::print(std::ostream &out)
{
    leaveRowMode();
    if (!_lp)
        return;
    const int rows = get_Nrows(_lp);
    if (!printable(rows, _columns)) {
        printSize(out, rows, _columns);
        return;
    }
    writingTo(out, [this] { print_lp(_lp); });
}

void LpModel::printSize(std::ostream &out, int rows, int columns)
{
    out << "lp_solve model of " << rows << " rows and " << columns << " columns not printed (larger than "
        << printableRows << " rows or " << printableColumns << " columns)\n";
}

int LpModel::rows() const { return _lp ? get_Nrows(_lp) : 0; }

int LpModel::solve()
{
    leaveRowMode();
    if (!_lp)
        return NOMEMORY;
    int status = NOTRUN;
    _abortCheck.stopped = false;
    writingTo(std::cout, [this, &status] { status = ::solve(_lp); });
    // A column that no row constrains runs to its infinite bound, and
    // lp_solve still answers "optimal" with its infinity as the objective:
    // the model is unbounded, and its values are no solution.
    if (lpSolveHasSolution(status) && std::fabs(get_objective(_lp)) >= get_infinite(_lp))
        status = UNBOUNDED;
    return status;
}

double LpModel::objective() const { return _lp ? get_objective(_lp) : 0.0; }

std::optional<std::vector<double>> LpModel::variables() const
{
    if (!_lp)
        return std::nullopt;
    std::vector<REAL> values(static_cast<std::size_t>(_columns), 0.0);
    // An empty model has nothing to read; lp_solve is not asked.
    if (_columns > 0 && get_variables(_lp, values.data()) != TRUE)
        return std::nullopt;
    return std::vector<double>(values.begin(), values.end());
}

std::optional<std::vector<double>> LpModel::rowDuals() const
{
    if (!_lp)
        return std::nullopt;
    const int rows = get_Nrows(_lp);
    std::vector<double> duals(static_cast<std::size_t>(rows), 0.0);
    if (rows == 0)
        return duals;
    // lp_solve works the duals out when first asked, from the basis of the
    // last solve; its array holds the rows, then the columns.
    REAL *values = nullptr;
    if (get_ptr_sensitivity_rhs(_lp, &values, nullptr, nullptr) != TRUE || !values)
        return std::nullopt;
    std::copy(values, values + rows, duals.begin());
    return duals;
}

} // namespace vaxlor
