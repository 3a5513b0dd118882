// bisection._core: the solver, the root finder and the pictures of the programs, for the package
// `bisection` (bisection/__init__.py) to call. It only converts and calls: every number comes
// from the project's libraries. Its functions take their arguments by position; the package
// gives them names, defaults and documentation.
#include <Python.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "input/input.hpp"
#include "roots/enclosures.hpp"
#include "roots/roots.hpp"
#include "show/enclosure.hpp"
#include "show/notes.hpp"
#include "show/plot.hpp"
#include "show/problem.hpp"
#include "solver/bisection.hpp"

#ifndef BISECTION_VERSION
// A fallback for builds that pass no version; Python sees it as bisection.__version__.
#define BISECTION_VERSION "unknown"
#endif

namespace py = pybind11;
using namespace pybind11::literals;

namespace {

constexpr int value_count = 7;  // a, b, c, d, eps, lo, hi
// Elements solved between two looks at Ctrl-C, and sink calls between two in a walk: rare
// enough to cost nothing, often enough to stop within a few hundredths of a second.
constexpr std::size_t solves_between_checks = 1 << 14;
constexpr std::uint64_t sink_calls_between_checks = 1 << 12;
// Elements a thread of solve() takes at least: below this a thread costs more than it saves.
constexpr std::size_t solves_per_thread = 1 << 15;

// How a solve ended, by solver::Ending's order: the names full_output gives as `flag`.
constexpr const char* ending_names[] = {"width_reached",  "zero_residual", "zero_at_end",
                                        "finest_bracket", "no_value",      "no_sign_change"};

// The index must be 0 to 6, a place in the order a, b, c, d, eps, lo, hi; it is not checked here.
std::string not_finite_message(int index) {
    return std::string(input::value_names[index]) + " " + input::not_finite_text;
}

std::string type_name(PyObject* value) {
    return Py_TYPE(value)->tp_name;
}

[[noreturn]] void refuse_type(int index, const std::string& what) {
    throw py::type_error(std::string(input::value_names[index]) + " must be a real number, not " +
                         what);
}

bool is_numpy_value(PyObject* value) {
    static PyObject* generic =
        py::object(py::module_::import("numpy").attr("generic")).release().ptr();
    return py::isinstance<py::array>(py::handle(value)) || PyObject_IsInstance(value, generic) == 1;
}

// NumPy's bool, integer and float scalars of at most 64 bits: float() gives for them what
// astype(float) gives, without the round trip through an array.
bool plain_numpy_real(PyObject* value) {
    static PyObject* const types = [] {
        const py::module_ np = py::module_::import("numpy");
        return py::make_tuple(np.attr("bool_"), np.attr("integer"), np.attr("float16"),
                              np.attr("float32"))
            .release()
            .ptr();
    }();
    return PyObject_IsInstance(value, types) == 1;
}

// A value as float() takes a number (ints of any size, bool, Decimal, Fraction, NumPy's real
// scalars and 0-d arrays); str, bytes, complex and the rest are TypeErrors. NaN, infinities and
// values beyond a double raise the program's ValueError, by the value's name.
double real(PyObject* value, int index);

// An element's index as Python writes a tuple: "(3,)", "(1, 2)".
std::string index_text(const std::vector<py::ssize_t>& shape, std::size_t flat) {
    // Peels the index off from the last dimension: for shape (2, 3) and flat 5, 5 % 3 gives 2 and
    // 5 / 3 leaves 1, so the text is "(1, 2)". flat must be the number of an existing element,
    // which rules out an extent of 0.
    std::vector<std::size_t> at(shape.size());
    for (std::size_t dim = shape.size(); dim-- > 0;) {
        const auto extent = static_cast<std::size_t>(shape[dim]);
        at[dim] = flat % extent;
        flat /= extent;
    }
    std::string text;
    for (const std::size_t i : at) text += (text.empty() ? "" : ", ") + std::to_string(i);
    return "(" + text + (at.size() == 1 ? ",)" : ")");
}

// NumPy values: by their dtype, as np.asarray(value, dtype=float) takes them, but complex.
// `scalar` names a NumPy scalar's type in a refusal.
py::array numeric(const py::array& array, int index, const char* scalar = nullptr) {
    const char kind = array.dtype().kind();
    // Native, aligned doubles are read in place; any other layout is copied into one.
    if (py::array_t<double>::check_(array) && array.attr("flags").attr("aligned").cast<bool>()) {
        return array;
    }
    if (kind == 'b' || kind == 'i' || kind == 'u' || kind == 'f') {
        // A long double beyond a double becomes infinity, refused by name: no warning first.
        const py::object quiet = py::module_::import("numpy").attr("errstate")("over"_a = "ignore");
        quiet.attr("__enter__")();
        const py::object doubles = array.attr("astype")(py::dtype::of<double>());
        quiet.attr("__exit__")(py::none(), py::none(), py::none());
        return doubles;
    }
    if (kind == 'O') {
        // Each element as a value, so that 2**64 or a Decimal in a list is taken as on its own.
        py::array_t<double> doubles(
            std::vector<py::ssize_t>(array.shape(), array.shape() + array.ndim()));
        const py::list items = array.attr("ravel")().attr("tolist")();
        double* out = doubles.mutable_data();
        const std::vector<py::ssize_t> shape(array.shape(), array.shape() + array.ndim());
        for (std::size_t i = 0; i < items.size(); ++i) {
            PyObject* item = items[i].ptr();
            if (PyFloat_Check(item)) {
                out[i] = PyFloat_AS_DOUBLE(item);  // NaN among them: found with its index later
                continue;
            }
            try {
                out[i] = real(item, index);
            } catch (py::value_error&) {
                if (shape.empty()) throw;
                throw py::value_error(not_finite_message(index) + ", first at index " +
                                      index_text(shape, i));
            }
        }
        return doubles;
    }
    if (scalar != nullptr) refuse_type(index, scalar);
    refuse_type(index, "an array of " + std::string(py::str(array.dtype())));
}

double finite(double v, int index) {
    if (!std::isfinite(v)) throw py::value_error(not_finite_message(index));
    return v;
}

double real(PyObject* value, int index) {
    if (PyFloat_Check(value)) return finite(PyFloat_AS_DOUBLE(value), index);
    if (plain_numpy_real(value)) {
        const double v = PyFloat_AsDouble(value);
        if (v == -1.0 && PyErr_Occurred()) throw py::error_already_set();
        return finite(v, index);
    }
    if (is_numpy_value(value)) {
        const py::array array = py::array::ensure(py::handle(value));
        if (!array || array.ndim() != 0) refuse_type(index, type_name(value));
        const py::array doubles = numeric(array, index, Py_TYPE(value)->tp_name);
        return finite(*static_cast<const double*>(doubles.data()), index);
    }
    if (PyUnicode_Check(value) || PyBytes_Check(value) || PyByteArray_Check(value) ||
        PyComplex_Check(value)) {
        refuse_type(index, type_name(value));
    }
    const double v = PyFloat_AsDouble(value);
    if (v == -1.0 && PyErr_Occurred()) {
        // Too large for a double (OverflowError), or a signaling NaN (ValueError): a value the
        // program refuses. Anything else is not a number.
        const bool refused_value =
            PyErr_ExceptionMatches(PyExc_OverflowError) || PyErr_ExceptionMatches(PyExc_ValueError);
        PyErr_Clear();
        if (refused_value) throw py::value_error(not_finite_message(index));
        refuse_type(index, type_name(value));
    }
    return finite(v, index);
}

py::array zero_dimensional(double v) {
    py::array_t<double> array(std::vector<py::ssize_t>{});
    *array.mutable_data() = v;
    return array;
}

// An argument of solve as np.asarray(value, dtype=float) makes it, with the refusals of real():
// a float64 array (0-d for a value).
py::array as_array(const py::object& value, int index) {
    PyObject* p = value.ptr();
    if (PyFloat_Check(p) || PyLong_Check(p) || plain_numpy_real(p)) {
        return zero_dimensional(real(p, index));
    }
    if (PyUnicode_Check(p) || PyBytes_Check(p) || PyComplex_Check(p) || p == Py_None) {
        refuse_type(index, type_name(p));
    }
    py::object array;
    try {
        array = py::module_::import("numpy").attr("asarray")(value);
    } catch (py::error_already_set& error) {
        // A ragged list, say: NumPy's own words, by the argument's name.
        if (!error.matches(PyExc_ValueError)) throw;
        throw py::value_error(
            std::string(input::value_names[index]) +
            " is not an array of numbers: " + std::string(py::str(error.value())));
    }
    if (array.attr("ndim").cast<int>() == 0 && !py::isinstance<py::array>(value)) {
        return zero_dimensional(real(p, index));  // a scalar, refused by its own type
    }
    return numeric(py::reinterpret_borrow<py::array>(array), index);
}

// Holds the first Python error raised by a signal handler while the GIL was let go.
class Interrupt {
public:
    // Runs the signal handlers; true when one raised (Ctrl-C: KeyboardInterrupt).
    bool check() {
        // The callers run with the GIL released, and both the signal handlers and the fetching of
        // their error need it. It is let go again on return.
        py::gil_scoped_acquire gil;
        if (PyErr_CheckSignals() == 0) return false;
        // The constructor takes the pending error out of the interpreter, so it must run while the
        // GIL is held and right after the failed check. The error then waits here until raise.
        error_ = std::make_unique<py::error_already_set>();
        return true;
    }
    [[nodiscard]] bool raised() const { return error_ != nullptr; }
    // Raises it again, with a note on how far the work got. Needs the GIL.
    [[noreturn]] void raise(const std::string& note) {
        // Call this only after check has returned true, since error_ is null before that.
        // Exceptions have no add_note in older Python versions, where the error goes out without
        // the note.
        py::object exception = error_->value();
        if (py::hasattr(exception, "add_note")) exception.attr("add_note")(note);
        throw *error_;
    }

private:
    std::unique_ptr<py::error_already_set> error_;
};

// Walks the problems of float64 arrays broadcast to `shape` in C order, each read in place: a
// dimension an array lacks or has once is read with a stride of 0, as NumPy broadcasts it. The
// shapes must broadcast (the package checks them first, to name the arguments that do not).
class Problems {
public:
    Problems(const std::array<py::array, value_count>& values, std::vector<py::ssize_t> shape)
        : shape_(std::move(shape)) {
        const std::size_t dims = shape_.size();
        size_ = 1;
        for (const py::ssize_t extent : shape_) size_ *= static_cast<std::size_t>(extent);
        for (std::size_t k = 0; k < value_count; ++k) {
            const py::array& v = values[k];
            views_[k] = v;
            data_[k] = static_cast<const char*>(v.data());
            strides_[k].assign(dims, 0);
            const auto own = static_cast<std::size_t>(v.ndim());
            if (own > dims)
                throw py::value_error("an argument has more dimensions than the result");
            for (std::size_t dim = 0; dim < own; ++dim) {
                const std::size_t at = dims - own + dim;
                const py::ssize_t extent = v.shape(static_cast<py::ssize_t>(dim));
                if (extent != shape_[at] && extent != 1) {
                    throw py::value_error("the arguments' shapes do not broadcast");
                }
                if (extent != 1) strides_[k][at] = v.strides(static_cast<py::ssize_t>(dim));
            }
        }
    }

    [[nodiscard]] const std::vector<py::ssize_t>& shape() const { return shape_; }
    [[nodiscard]] std::size_t size() const { return size_; }

    // Calls visit(i, values) for each problem i from begin to end in C order until it returns
    // false. Needs no GIL.
    template <class Visit>
    void each(std::size_t begin, std::size_t end, Visit&& visit) const {
        if (begin >= end) return;  // none: and an extent may be 0
        const std::size_t dims = shape_.size();
        std::vector<py::ssize_t> at(dims, 0);
        std::array<py::ssize_t, value_count> offset{};
        for (std::size_t dim = dims, rest = begin; dim-- > 0;) {
            at[dim] = static_cast<py::ssize_t>(rest % static_cast<std::size_t>(shape_[dim]));
            rest /= static_cast<std::size_t>(shape_[dim]);
            for (std::size_t k = 0; k < value_count; ++k) offset[k] += at[dim] * strides_[k][dim];
        }
        std::array<double, value_count> v{};
        for (std::size_t i = begin; i < end; ++i) {
            for (std::size_t k = 0; k < value_count; ++k) {
                v[k] = *reinterpret_cast<const double*>(data_[k] + offset[k]);
            }
            if (!visit(i, v)) return;
            for (std::size_t dim = dims; dim-- > 0;) {
                for (std::size_t k = 0; k < value_count; ++k) offset[k] += strides_[k][dim];
                if (++at[dim] < shape_[dim]) break;
                for (std::size_t k = 0; k < value_count; ++k) {
                    offset[k] -= strides_[k][dim] * shape_[dim];
                }
                at[dim] = 0;
            }
        }
    }

private:
    std::array<py::array, value_count> views_;
    std::array<const char*, value_count> data_{};
    std::array<std::vector<py::ssize_t>, value_count> strides_;
    std::vector<py::ssize_t> shape_;
    std::size_t size_ = 0;
};

solver::Outcome solve_one(const std::array<double, value_count>& v) {
    return solver::solve(v[0], v[1], v[2], v[3], v[5], v[6], v[4]);
}

// What one call of solve() gives per element: the root, and with `detail` the status, passes
// and ending. Fresh arrays of the problems' shape, or `out` for the roots.
struct Solved {
    py::array_t<double> roots;
    py::array_t<std::int8_t> statuses;
    py::array_t<std::int64_t> passes;
    py::array_t<std::int8_t> endings;
};

// The first element of [begin, end) with a value that is not finite, among those solved.
struct Refusal {
    std::size_t at = SIZE_MAX;
    int value = 0;
};

// Solves the elements where `where` is true (all where it is None), from the calling thread and
// up to jobs - 1 more, each on a run of elements of its own: the same results on any number.
py::object solve_arrays(py::array a, py::array b, py::array c, py::array d, py::array eps,
                        py::array lo, py::array hi, std::vector<py::ssize_t> shape,
                        const py::object& where, const py::object& out, bool detail,
                        unsigned jobs) {
    const Problems problems({a, b, c, d, eps, lo, hi}, std::move(shape));
    const std::size_t size = problems.size();
    Solved solved;
    if (out.is_none()) {
        solved.roots = py::array_t<double>(problems.shape());
    } else {
        solved.roots = py::reinterpret_borrow<py::array_t<double>>(out);
    }
    if (detail) {
        solved.statuses = py::array_t<std::int8_t>(problems.shape());
        solved.passes = py::array_t<std::int64_t>(problems.shape());
        solved.endings = py::array_t<std::int8_t>(problems.shape());
    }
    const bool* chosen = nullptr;
    py::array_t<bool> where_array;
    if (!where.is_none()) {
        where_array = py::reinterpret_borrow<py::array_t<bool>>(where);
        chosen = where_array.data();
    }
    const bool fresh = out.is_none();
    double* root = solved.roots.mutable_data();
    std::int8_t* status = detail ? solved.statuses.mutable_data() : nullptr;
    std::int64_t* passes = detail ? solved.passes.mutable_data() : nullptr;
    std::int8_t* ending = detail ? solved.endings.mutable_data() : nullptr;

    if (jobs == 0) jobs = size >= 2 * solves_per_thread ? roots::cores() : 1;  // asked when needed
    const std::size_t threads =
        std::max<std::size_t>(1, std::min<std::size_t>(jobs, size / solves_per_thread));
    std::vector<Refusal> refusals(threads);
    std::vector<std::size_t> done(threads, 0);
    std::atomic<bool> stop{false};
    Interrupt interrupt;
    const std::thread::id caller = std::this_thread::get_id();
    const auto run = [&](std::size_t t) {
        const std::size_t begin = size * t / threads, end = size * (t + 1) / threads;
        problems.each(begin, end, [&](std::size_t i, const std::array<double, value_count>& v) {
            if (chosen == nullptr || chosen[i]) {
                for (int k = 0; k < value_count; ++k) {
                    if (!std::isfinite(v[static_cast<std::size_t>(k)])) {
                        refusals[t] = {i, k};
                        return false;
                    }
                }
                const solver::Outcome outcome = solve_one(v);
                root[i] = outcome.root;
                if (detail) {
                    status[i] = static_cast<std::int8_t>(input::exit_status(outcome));
                    passes[i] = static_cast<std::int64_t>(outcome.passes);
                    ending[i] = static_cast<std::int8_t>(outcome.ending);
                }
            } else {
                // Masked: not solved, not checked; a fresh result holds NaN there.
                if (fresh) root[i] = NAN;
                if (detail) {
                    status[i] = static_cast<std::int8_t>(input::exit_no_root);
                    passes[i] = 0;
                    ending[i] = static_cast<std::int8_t>(solver::Ending::no_value);
                }
            }
            ++done[t];
            if ((i + 1 - begin) % solves_between_checks != 0) return true;
            // Only the calling thread can see Ctrl-C; it tells the others.
            if (std::this_thread::get_id() == caller && interrupt.check()) stop = true;
            return !stop;
        });
    };
    {
        py::gil_scoped_release released;
        std::vector<std::thread> helpers;
        for (std::size_t t = 1; t < threads; ++t) {
            try {
                helpers.emplace_back(run, t);
            } catch (const std::system_error&) {
                break;  // threads are a help, not a need: the calling thread does the rest
            }
        }
        run(0);
        for (std::thread& helper : helpers) helper.join();
        for (std::size_t t = helpers.size() + 1; t < threads && !stop; ++t) run(t);
    }
    for (const Refusal& refusal : refusals) {
        if (refusal.at == SIZE_MAX) continue;
        std::string message = not_finite_message(refusal.value);
        if (!problems.shape().empty()) {
            message += ", first at index " + index_text(problems.shape(), refusal.at);
        }
        throw py::value_error(message);
    }
    if (interrupt.raised()) {
        std::size_t count = 0;
        for (const std::size_t n : done) count += n;
        interrupt.raise("bisection.solve: stopped after " + std::to_string(count) + " of " +
                        std::to_string(size) + " problems");
    }
    if (!detail) return std::move(solved.roots);
    return py::make_tuple(solved.roots, solved.statuses, solved.passes, solved.endings);
}

// solve() on seven Python floats or ints (or NumPy's plain scalars), the common case: the root,
// or with `detail` (root, status, passes, ending). None for any other argument: the caller takes
// the array path. Called by position with the vector protocol, the cheapest call there is.
PyObject* solve_scalar(PyObject*, PyObject* const* args, Py_ssize_t count) {
    if (count != value_count + 1) {
        PyErr_SetString(PyExc_TypeError, "solve_scalar takes eight arguments");
        return nullptr;
    }
    std::array<double, value_count> v{};
    for (int k = 0; k < value_count; ++k) {
        PyObject* value = args[k];
        if (PyFloat_Check(value)) {
            v[static_cast<std::size_t>(k)] = PyFloat_AS_DOUBLE(value);
        } else if (PyLong_Check(value)) {
            v[static_cast<std::size_t>(k)] = PyLong_AsDouble(value);
            if (PyErr_Occurred()) {
                PyErr_Clear();
                v[static_cast<std::size_t>(k)] = INFINITY;  // beyond a double: refused below
            }
        } else if (plain_numpy_real(value)) {
            v[static_cast<std::size_t>(k)] = PyFloat_AsDouble(value);
            if (PyErr_Occurred()) return nullptr;
        } else {
            Py_RETURN_NONE;
        }
    }
    for (int k = 0; k < value_count; ++k) {
        if (!std::isfinite(v[static_cast<std::size_t>(k)])) {
            PyErr_SetString(PyExc_ValueError, not_finite_message(k).c_str());
            return nullptr;
        }
    }
    const solver::Outcome outcome = solve_one(v);
    if (!PyObject_IsTrue(args[value_count])) return PyFloat_FromDouble(outcome.root);
    return Py_BuildValue("(diKi)", outcome.root, input::exit_status(outcome),
                         static_cast<unsigned long long>(outcome.passes),
                         static_cast<int>(outcome.ending));
}

PyMethodDef solve_scalar_method = {
    "solve_scalar",  // Through void (*)(), the cast CPython's own vector methods take.
    reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(solve_scalar)), METH_FASTCALL,
    "solve_scalar(a, b, c, d, eps, lo, hi, detail): see solve"};

input::Problem problem_of(const py::object& a, const py::object& b, const py::object& c,
                          const py::object& d, const py::object& eps, const py::object& lo,
                          const py::object& hi) {
    return {real(a.ptr(), 0),   real(b.ptr(), 1),  real(c.ptr(), 2), real(d.ptr(), 3),
            real(eps.ptr(), 4), real(lo.ptr(), 5), real(hi.ptr(), 6)};
}

// The passes of the solve `bisection` runs, one row each.
struct StepRow {
    std::int64_t iteration;
    double lo, hi, mid, f_mid, width;
};

py::array_t<StepRow> steps(const py::object& a, const py::object& b, const py::object& c,
                           const py::object& d, const py::object& eps, const py::object& lo,
                           const py::object& hi) {
    const input::Problem p = problem_of(a, b, c, d, eps, lo, hi);
    std::vector<StepRow> rows;
    solver::solve_watched(p.a, p.b, p.c, p.d, p.lo, p.hi, p.eps, [&](const solver::Pass& pass) {
        rows.push_back({static_cast<std::int64_t>(pass.number), pass.lo, pass.hi, pass.mid,
                        pass.r_mid, pass.width});
    });
    py::array_t<StepRow> table(static_cast<py::ssize_t>(rows.size()));
    std::copy(rows.begin(), rows.end(), table.mutable_data());
    return table;
}

// A walk's findings as bisection-roots tells them, the GIL let go; Ctrl-C stops it. It needs no
// part but the roots and the undecided ones, so the walk may run on threads; it is called from
// the calling thread alone all the same, the one that sees Ctrl-C. The module prints nothing, so
// the program's note on roots that print alike has no place among its notes: the lines it
// counts are never formed.
class Collector : public roots::Sink {
public:
    explicit Collector(show::Plot* plot) : plot_(plot) {}

    void undecided(double lo, double hi) override {
        if (plot_) plot_->add_undecided(lo, hi);
        keep(runs_.add(lo, hi));
        reached_ = hi;
        look();
    }

    bool root(const roots::Root& root) override {
        xs_.push_back(root.x == 0 ? 0.0 : root.x);  // −0 as the program prints it, 0
        if (plot_) plot_->add_root(root.x, root.kind);
        reached_ = root.x;
        return !look();
    }

    bool needs_every_part() const override { return false; }
    bool cancelled() const override { return look(); }

    // Ends the walk's bookkeeping: the open undecided run, then the notes after the roots.
    void finish(const roots::Outcome& found, const roots::Limits& limits) {
        keep(runs_.close());
        for (std::string& note : show::closing_notes(found, limits, unprinted_)) {
            notes_.push_back(std::move(note));
        }
    }

    mutable Interrupt interrupt;
    std::vector<double> xs_;
    std::vector<show::Interval> undecided_;
    std::vector<std::string> notes_;
    // Set before each signal check, so a stop always has a real position to report.
    double reached_ = NAN;

private:
    void keep(const std::optional<show::Interval>& run) {
        if (!run) return;
        undecided_.push_back(*run);
        notes_.push_back(show::undecided_text(*run));
    }
    // True once Ctrl-C was seen: the walk is to stop.
    // Only the calling thread looks (it alone sees Ctrl-C, and the counts are its own), should
    // the walk ever ask from another.
    bool look() const {
        if (std::this_thread::get_id() != caller_) return false;
        if (interrupt.raised()) return true;
        return ++calls_ % sink_calls_between_checks == 0 && interrupt.check();
    }

    show::AlikeLines unprinted_{5};
    show::Plot* plot_;
    show::UndecidedRuns runs_;
    mutable std::uint64_t calls_ = 0;
    const std::thread::id caller_ = std::this_thread::get_id();
};

// The root cap: any integer, NumPy's too (by __index__), from 0 to the program's largest.
roots::Limits limits_of(const py::object& cap) {
    PyObject* index = PyNumber_Index(cap.ptr());
    if (index == nullptr) throw py::error_already_set();
    const auto max_roots = py::reinterpret_steal<py::int_>(index);
    roots::Limits limits;
    const std::string given = "\"" + std::string(py::str(py::object(max_roots))) + "\"";
    if (max_roots < py::int_(0)) {
        throw py::value_error("the root cap must be a whole number, not " + given);
    }
    if (max_roots > py::int_(UINT64_MAX)) {
        throw py::value_error("the root cap must be at most " + std::to_string(UINT64_MAX) +
                              ", not " + given);
    }
    limits.max_roots = max_roots.cast<std::uint64_t>();
    return limits;
}

// Runs the walk without the GIL; raises the interrupt's error where Ctrl-C stopped it.
roots::Outcome walk(const input::Problem& p, const roots::Limits& limits, Collector& collector) {
    roots::Outcome found;
    {
        py::gil_scoped_release released;
        found = roots::find_roots(show::equation_of(p), p.lo, p.hi, p.eps, limits, collector);
    }
    if (collector.interrupt.raised()) {
        char where[64];
        std::snprintf(where, sizeof where, "%.17g", collector.reached_);
        collector.interrupt.raise("bisection.roots: stopped at x = " + std::string(where) +
                                  " after " + std::to_string(collector.xs_.size()) + " roots");
    }
    collector.finish(found, limits);
    return found;
}

// Copies the numbers into memory that NumPy owns, so the array does not depend on the vector.
py::array_t<double> to_array(std::vector<double>&& xs) {
    py::array_t<double> array(static_cast<py::ssize_t>(xs.size()));
    std::copy(xs.begin(), xs.end(), array.mutable_data());
    return array;
}

// The threads of a walk: `jobs`, or for 0 the cores the process may run on where the walk takes
// the interval in pieces (only then has it work for them), asked only then.
roots::Limits with_jobs(roots::Limits limits, const input::Problem& p, unsigned jobs) {
    limits.jobs = jobs;
    if (jobs == 0) {
        limits.jobs =
            roots::pieces(show::equation_of(p), p.lo, p.hi, p.eps) > 1 ? roots::cores() : 1;
    }
    return limits;
}

// (roots, complete, undecided, notes, status), which bisection.Roots holds.
py::tuple find(const py::object& a, const py::object& b, const py::object& c, const py::object& d,
               const py::object& eps, const py::object& lo, const py::object& hi,
               const py::object& max_roots, unsigned jobs) {
    const input::Problem p = problem_of(a, b, c, d, eps, lo, hi);
    const roots::Limits limits = with_jobs(limits_of(max_roots), p, jobs);
    if (roots::identically_zero(show::equation_of(p))) {
        // No list holds every x: no roots, not complete, the program's line and status.
        return py::make_tuple(
            to_array({}), false, py::array_t<double>(std::vector<py::ssize_t>{0, 2}),
            std::vector<std::string>{show::everywhere_text(p.lo, p.hi)}, show::exit_everywhere);
    }
    Collector collector(nullptr);
    if (p.d == 0) collector.notes_.push_back(show::constant_cosine_text(p.a, p.b, p.c));
    const roots::Outcome found = walk(p, limits, collector);
    py::array_t<double> undecided(
        {static_cast<py::ssize_t>(collector.undecided_.size()), static_cast<py::ssize_t>(2)});
    auto cells = undecided.mutable_unchecked<2>();
    for (std::size_t i = 0; i < collector.undecided_.size(); ++i) {
        cells(static_cast<py::ssize_t>(i), 0) = collector.undecided_[i].lo;
        cells(static_cast<py::ssize_t>(i), 1) = collector.undecided_[i].hi;
    }
    return py::make_tuple(to_array(std::move(collector.xs_)), found.complete(), undecided,
                          std::move(collector.notes_), show::exit_status(found));
}

// The proven intervals, (intervals, kinds, complete, notes, status) as bisection-roots
// --enclose gives them, the GIL let go; Ctrl-C stops the walk (the collector looks for it).
// On threads, each interval comes from the thread that settles it as its bytes (record_size).
class Enclosed : public roots::EnclosureSink {
public:
    bool take(const roots::Enclosure& e) override {
        keep(e);
        return !watch.cancelled();
    }
    bool cancelled() const override { return watch.cancelled(); }
    bool takes_lines() const override { return true; }
    std::size_t line(const roots::Enclosure& e, char* out) const override {
        std::memcpy(out, &e.lo, sizeof e.lo);
        std::memcpy(out + sizeof e.lo, &e.hi, sizeof e.hi);
        out[2 * sizeof(double)] = static_cast<char>(e.kind);
        return record_size;
    }
    bool lines(const char* text, std::size_t size, std::uint64_t /*count*/) override {
        for (std::size_t at = 0; at + record_size <= size; at += record_size) {
            roots::Enclosure e{0, 0, static_cast<roots::Enclosed>(text[at + 2 * sizeof(double)])};
            std::memcpy(&e.lo, text + at, sizeof e.lo);
            std::memcpy(&e.hi, text + at + sizeof e.lo, sizeof e.hi);
            keep(e);
        }
        return !watch.cancelled();
    }

    Collector watch{nullptr};
    std::vector<double> ends_;
    std::vector<const char*> kinds_;  // no Python object: the walk runs without the GIL

private:
    static constexpr std::size_t record_size = 2 * sizeof(double) + 1;
    void keep(const roots::Enclosure& e) {
        ends_.push_back(e.lo == 0 ? 0.0 : e.lo);  // −0 as the program prints it, 0
        ends_.push_back(e.hi == 0 ? 0.0 : e.hi);
        kinds_.push_back(show::enclosed_word(e.kind));
        watch.reached_ = e.hi;
    }
};

py::tuple enclose(const py::object& a, const py::object& b, const py::object& c,
                  const py::object& d, const py::object& eps, const py::object& lo,
                  const py::object& hi, const py::object& max_roots, unsigned jobs) {
    const input::Problem p = problem_of(a, b, c, d, eps, lo, hi);
    const roots::Limits limits = with_jobs(limits_of(max_roots), p, jobs);
    Enclosed found;
    std::vector<std::string> notes;
    int status = show::exit_everywhere;
    if (roots::identically_zero(show::equation_of(p))) {
        notes.push_back(show::everywhere_text(p.lo, p.hi));
    } else {
        if (p.d == 0) notes.push_back(show::constant_cosine_text(p.a, p.b, p.c));
        roots::Outcome walked;
        {
            py::gil_scoped_release released;
            walked = roots::enclose_roots(show::equation_of(p), p.lo, p.hi, p.eps, limits, found);
        }
        if (found.watch.interrupt.raised()) {
            char where[64];
            std::snprintf(where, sizeof where, "%.17g", found.watch.reached_);
            found.watch.interrupt.raise("bisection.roots: stopped at x = " + std::string(where) +
                                        " after " + std::to_string(found.kinds_.size()) +
                                        " intervals");
        }
        const roots::Outcome told = roots::as_told(walked, found.kinds_.size());
        for (std::string& note : show::closing_notes(told, limits, show::AlikeLines(5))) {
            notes.push_back(std::move(note));
        }
        status = show::exit_status(told);
    }
    const auto count = static_cast<py::ssize_t>(found.ends_.size() / 2);
    py::array_t<double> intervals({count, static_cast<py::ssize_t>(2)});
    std::copy(found.ends_.begin(), found.ends_.end(), intervals.mutable_data());
    py::tuple kinds(found.kinds_.size());
    for (std::size_t i = 0; i < found.kinds_.size(); ++i) kinds[i] = found.kinds_[i];
    return py::make_tuple(intervals, kinds,
                          status == show::exit_complete || status == show::exit_no_root, notes,
                          status);
}

// The SVG document of the picture.
std::string plot(const py::object& a, const py::object& b, const py::object& c, const py::object& d,
                 const py::object& eps, const py::object& lo, const py::object& hi, bool first,
                 const py::object& max_roots, unsigned jobs) {
    const input::Problem p = problem_of(a, b, c, d, eps, lo, hi);
    const roots::Limits limits = with_jobs(limits_of(max_roots), p, jobs);
    show::Plot picture(show::equation_of(p), p.lo, p.hi);
    if (first) {
        const solver::Outcome outcome = solver::solve_watched(
            p.a, p.b, p.c, p.d, p.lo, p.hi, p.eps,
            [&](const solver::Pass& pass) { picture.add_bracket(pass.lo, pass.hi); });
        if (outcome.found()) picture.add_root(outcome.root, show::root_kind(outcome));
    } else if (roots::identically_zero(show::equation_of(p))) {
        picture.set_verdict(show::Verdict::everywhere);
    } else {
        Collector collector(&picture);
        picture.set_verdict(show::verdict(walk(p, limits, collector)));
    }
    py::gil_scoped_release released;
    return picture.svg();
}

}  // namespace

PYBIND11_MODULE(_core, m) {
    m.doc() = "The C++ side of the package bisection: see help(bisection).";
    m.attr("__version__") = BISECTION_VERSION;
    m.attr("ROOT") = input::exit_root;
    m.attr("NO_ROOT") = input::exit_no_root;
    m.attr("EVERYWHERE") = show::exit_everywhere;
    py::tuple endings(std::size(ending_names));
    for (std::size_t i = 0; i < std::size(ending_names); ++i) endings[i] = ending_names[i];
    m.attr("ENDINGS") = endings;
    m.attr("solves_per_thread") = solves_per_thread;
    m.attr("most_jobs") = roots::most_jobs;

    m.add_object("solve_scalar", py::reinterpret_steal<py::object>(PyCFunction_NewEx(
                                     &solve_scalar_method, nullptr, m.attr("__name__").ptr())));
    m.def("as_array", &as_array, "as_array(value, index): an argument of solve as float64");
    m.def("solve_arrays", &solve_arrays,
          "solve_arrays(a, b, c, d, eps, lo, hi, where, out, detail, jobs): float64 arrays of one "
          "shape");
    m.def("roots", &find, "roots(a, b, c, d, eps, lo, hi, max_roots, jobs)");
    m.def("enclose", &enclose, "enclose(a, b, c, d, eps, lo, hi, max_roots, jobs)");
    PYBIND11_NUMPY_DTYPE(StepRow, iteration, lo, hi, mid, f_mid, width);
    m.def("steps", &steps, "steps(a, b, c, d, eps, lo, hi)");
    m.def("plot", &plot, "plot(a, b, c, d, eps, lo, hi, first, max_roots, jobs)");
    m.def("cores", &roots::cores, "The cores this process may run on.");
}
