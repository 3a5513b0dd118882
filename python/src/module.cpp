// The Python module `bisection`: the solver, the root finder and the pictures of the programs,
// called on NumPy arrays. It only converts: every number comes from the project's libraries.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bisection.hpp"
#include "input.hpp"
#include "notes.hpp"
#include "plot.hpp"
#include "roots.hpp"

#ifndef BISECTION_VERSION
#define BISECTION_VERSION "unknown"
#endif

namespace py = pybind11;

namespace {

constexpr int value_count = 7;  // a, b, c, d, eps, lo, hi
// Elements solved between two looks at Ctrl-C, and sink calls between two in a walk: rare
// enough to cost nothing, often enough to stop within a few hundredths of a second.
constexpr std::size_t solves_between_checks = 1 << 14;
constexpr std::uint64_t sink_calls_between_checks = 1 << 12;

std::string not_finite_message(int index) {
    return std::string(input::value_names[index]) + " " + input::not_finite_text;
}

// The seven values of one problem, refused as the program refuses them.
struct Problem {
    double a, b, c, d, eps, lo, hi;
};
Problem checked(const std::array<double, value_count>& v) {
    for (int i = 0; i < value_count; ++i) {
        if (!std::isfinite(v[static_cast<std::size_t>(i)])) {
            throw py::value_error(not_finite_message(i));
        }
    }
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

// A number given as a value: Python's and NumPy's real numbers, nothing else. An integer too
// large for a double is refused as the program refuses such a value.
py::array_t<double> as_doubles(const py::handle& value, int index) {
    const py::array array = py::array::ensure(value);
    if (!array || (array.dtype().kind() != 'f' && array.dtype().kind() != 'i' &&
                   array.dtype().kind() != 'u')) {
        if (PyErr_Occurred()) PyErr_Clear();
        if (py::isinstance<py::int_>(value)) throw py::value_error(not_finite_message(index));
        throw py::type_error(std::string(input::value_names[index]) +
                             " must be a real number, not " +
                             std::string(py::str(value.get_type().attr("__name__"))));
    }
    return py::array_t<double>::ensure(array);
}

// Holds the first Python error raised by a signal handler while the GIL was let go.
class Interrupt {
public:
    // Runs the signal handlers; true when one raised (Ctrl-C: KeyboardInterrupt).
    bool check() {
        py::gil_scoped_acquire gil;
        if (PyErr_CheckSignals() == 0) return false;
        error_ = std::make_unique<py::error_already_set>();
        return true;
    }
    [[nodiscard]] bool raised() const { return error_ != nullptr; }
    // Raises it again, with a note on how far the work got. Needs the GIL.
    [[noreturn]] void raise(const std::string& note) {
        py::object exception = error_->value();
        if (py::hasattr(exception, "add_note")) exception.attr("add_note")(note);
        throw *error_;
    }

private:
    std::unique_ptr<py::error_already_set> error_;
};

// Walks the problems of broadcast arrays in C order, the GIL let go.
class Broadcast {
public:
    explicit Broadcast(const std::array<py::array_t<double>, value_count>& values) {
        const py::sequence views = py::module_::import("numpy").attr("broadcast_arrays")(
            values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
        for (std::size_t k = 0; k < value_count; ++k) {
            views_[k] = py::array_t<double>::ensure(views[k]);
            data_[k] = reinterpret_cast<const char*>(views_[k].data());
        }
        const py::array& first = views_[0];
        shape_.assign(first.shape(), first.shape() + first.ndim());
        for (std::size_t k = 0; k < value_count; ++k) {
            strides_[k].assign(views_[k].strides(), views_[k].strides() + first.ndim());
        }
        size_ = static_cast<std::size_t>(first.size());
    }

    [[nodiscard]] const std::vector<py::ssize_t>& shape() const { return shape_; }
    [[nodiscard]] std::size_t size() const { return size_; }

    // Calls visit(i, values) for each problem i in C order until it returns false.
    template <class Visit>
    void each(Visit&& visit) const {
        const std::size_t dims = shape_.size();
        std::vector<py::ssize_t> at(dims, 0);
        std::array<py::ssize_t, value_count> offset{};
        std::array<double, value_count> v{};
        for (std::size_t i = 0; i < size_; ++i) {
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
    std::array<py::array_t<double>, value_count> views_;
    std::array<const char*, value_count> data_{};
    std::array<std::vector<py::ssize_t>, value_count> strides_;
    std::vector<py::ssize_t> shape_;
    std::size_t size_ = 0;
};

// An element's index as Python writes a tuple: "(3,)", "(1, 2)".
std::string index_text(const std::vector<py::ssize_t>& shape, std::size_t flat) {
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

py::object solve(py::object a, py::object b, py::object c, py::object d, py::object eps,
                 py::object lo, py::object hi, bool return_status) {
    const py::object given[value_count] = {a, b, c, d, eps, lo, hi};
    std::array<py::array_t<double>, value_count> values;
    bool scalars = true;
    for (int k = 0; k < value_count; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        values[slot] = as_doubles(given[k], k);
        scalars = scalars && values[slot].ndim() == 0;
    }
    const Broadcast problems(values);
    py::array_t<double> found(problems.shape());
    py::array_t<std::int8_t> statuses(problems.shape());
    double* root = found.mutable_data();
    std::int8_t* status = statuses.mutable_data();

    std::optional<std::size_t> bad_at;
    int bad_value = 0;
    Interrupt interrupt;
    std::size_t solved = 0;
    {
        py::gil_scoped_release released;
        problems.each([&](std::size_t i, const std::array<double, value_count>& v) {
            for (int k = 0; k < value_count; ++k) {
                if (!std::isfinite(v[static_cast<std::size_t>(k)])) {
                    bad_at = i;
                    bad_value = k;
                    return false;
                }
            }
            const solver::Outcome outcome = solver::solve(v[0], v[1], v[2], v[3], v[5], v[6], v[4]);
            root[i] = outcome.root;
            status[i] = static_cast<std::int8_t>(input::exit_status(outcome));
            solved = i + 1;
            return solved % solves_between_checks != 0 || !interrupt.check();
        });
    }
    if (bad_at) {
        std::string message = not_finite_message(bad_value);
        if (!scalars) message += ", first at index " + index_text(problems.shape(), *bad_at);
        throw py::value_error(message);
    }
    if (interrupt.raised()) {
        interrupt.raise("bisection.solve: stopped after " + std::to_string(solved) + " of " +
                        std::to_string(problems.size()) + " problems");
    }
    if (scalars) {
        const py::float_ x(root[0]);
        if (!return_status) return x;
        return py::make_tuple(x, py::int_(status[0]));
    }
    if (!return_status) return found;
    return py::make_tuple(found, statuses);
}

// The passes of the solve `bisection` runs, one row each.
struct StepRow {
    std::int64_t pass;
    double lo, hi, mid, f_mid, width;
};

py::array_t<StepRow> steps(double a, double b, double c, double d, double eps, double lo,
                           double hi) {
    const Problem p = checked({a, b, c, d, eps, lo, hi});
    std::vector<StepRow> rows;
    solver::solve_watched(p.a, p.b, p.c, p.d, p.lo, p.hi, p.eps, [&](const solver::Pass& pass) {
        rows.push_back({static_cast<std::int64_t>(pass.number), pass.lo, pass.hi, pass.mid,
                        pass.r_mid, pass.width});
    });
    py::array_t<StepRow> table(static_cast<py::ssize_t>(rows.size()));
    std::copy(rows.begin(), rows.end(), table.mutable_data());
    return table;
}

// A walk's findings as bisection-roots tells them, the GIL let go; Ctrl-C stops it.
class Collector : public roots::Sink {
public:
    Collector(int digits, show::Plot* plot) : lines_(digits), plot_(plot) {}

    void empty(double, double hi) override { look(hi); }

    void undecided(double lo, double hi) override {
        if (plot_) plot_->add_undecided(lo, hi);
        keep(runs_.add(lo, hi));
        look(hi);
    }

    bool root(const roots::Root& root) override {
        xs_.push_back(root.x == 0 ? 0.0 : root.x);  // −0 as the program prints it, 0
        lines_.line(root.x);
        if (plot_) plot_->add_root(root.x, show::root_kind(root.kind));
        reached_ = root.x;
        return !should_stop();
    }

    // Ends the walk's bookkeeping: the open undecided run, then the notes after the roots.
    void finish(const roots::Outcome& found, const roots::Limits& limits) {
        keep(runs_.close());
        for (std::string& note : show::closing_notes(found, limits, lines_)) {
            notes_.push_back(std::move(note));
        }
    }

    struct Stopped {};  // thrown from the calls that cannot stop the walk by their answer

    Interrupt interrupt;
    std::vector<double> xs_;
    std::vector<show::Interval> undecided_;
    std::vector<std::string> notes_;
    double reached_ = NAN;

private:
    void keep(const std::optional<show::Interval>& run) {
        if (!run) return;
        undecided_.push_back(*run);
        notes_.push_back(show::undecided_text(*run));
    }
    void look(double reached) {
        reached_ = reached;
        if (should_stop()) throw Stopped{};
    }
    bool should_stop() { return ++calls_ % sink_calls_between_checks == 0 && interrupt.check(); }

    show::AlikeLines lines_;
    show::Plot* plot_;
    show::UndecidedRuns runs_;
    std::uint64_t calls_ = 0;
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
roots::Outcome walk(const Problem& p, const roots::Limits& limits, Collector& collector) {
    roots::Outcome found;
    bool stopped = false;
    {
        py::gil_scoped_release released;
        try {
            found = roots::find_roots({p.a, p.b, p.c, p.d}, p.lo, p.hi, p.eps, limits, collector);
        } catch (const Collector::Stopped&) {
            stopped = true;
        }
    }
    if (stopped || collector.interrupt.raised()) {
        char where[64];
        std::snprintf(where, sizeof where, "%.17g", collector.reached_);
        collector.interrupt.raise("bisection.roots: stopped at x = " + std::string(where) +
                                  " after " + std::to_string(collector.xs_.size()) + " roots");
    }
    collector.finish(found, limits);
    return found;
}

py::array_t<double> to_array(std::vector<double>&& xs) {
    py::array_t<double> array(static_cast<py::ssize_t>(xs.size()));
    std::copy(xs.begin(), xs.end(), array.mutable_data());
    return array;
}

struct Roots {
    py::array_t<double> roots;
    bool complete;
    py::array_t<double> undecided;
    std::vector<std::string> notes;
    int status;
};

Roots find(double a, double b, double c, double d, double eps, double lo, double hi,
           const py::object& max_roots) {
    const Problem p = checked({a, b, c, d, eps, lo, hi});
    const roots::Limits limits = limits_of(max_roots);
    if (roots::identically_zero({p.a, p.b, p.c, p.d})) {
        // No list holds every x: no roots, not complete, the program's line and status.
        return {to_array({}),
                false,
                py::array_t<double>(std::vector<py::ssize_t>{0, 2}),
                {show::everywhere_text(p.lo, p.hi)},
                show::exit_everywhere};
    }
    Collector collector(5, nullptr);
    if (p.d == 0) collector.notes_.push_back(show::constant_cosine_text(p.a, p.b, p.c));
    const roots::Outcome found = walk(p, limits, collector);
    py::array_t<double> undecided(
        {static_cast<py::ssize_t>(collector.undecided_.size()), static_cast<py::ssize_t>(2)});
    auto cells = undecided.mutable_unchecked<2>();
    for (std::size_t i = 0; i < collector.undecided_.size(); ++i) {
        cells(static_cast<py::ssize_t>(i), 0) = collector.undecided_[i].lo;
        cells(static_cast<py::ssize_t>(i), 1) = collector.undecided_[i].hi;
    }
    return {to_array(std::move(collector.xs_)), found.complete(), undecided,
            std::move(collector.notes_), show::exit_status(found)};
}

struct Picture {
    std::string svg;
};

Picture plot(double a, double b, double c, double d, double eps, double lo, double hi, bool first,
             const py::object& max_roots) {
    const Problem p = checked({a, b, c, d, eps, lo, hi});
    const roots::Limits limits = limits_of(max_roots);
    show::Plot picture(show::Equation{p.a, p.b, p.c, p.d}, p.lo, p.hi);
    if (first) {
        const solver::Outcome outcome = solver::solve_watched(
            p.a, p.b, p.c, p.d, p.lo, p.hi, p.eps,
            [&](const solver::Pass& pass) { picture.add_bracket(pass.lo, pass.hi); });
        if (outcome.found()) picture.add_root(outcome.root, show::root_kind(outcome));
    } else if (roots::identically_zero({p.a, p.b, p.c, p.d})) {
        picture.set_verdict(show::Verdict::everywhere);
    } else {
        Collector collector(5, &picture);
        picture.set_verdict(show::verdict(walk(p, limits, collector)));
    }
    py::gil_scoped_release released;
    return {picture.svg()};
}

}  // namespace

PYBIND11_MODULE(bisection, m) {
    m.doc() = R"doc(Solves a*x**2 + b*x + c = cos(d*x) on an interval, as the programs
`bisection` and `bisection-roots` do, on the same C++ libraries.

Every function takes the seven numbers in the programs' order: the coefficients a, b, c, d,
the tolerance eps (the width the bracket is narrowed to) and the ends lo and hi of the
interval, in either order. NaN, infinities and integers beyond the range of a double are
refused with ValueError, in the programs' words.

- solve: the root `bisection` prints; takes NumPy arrays, broadcast as ufuncs do.
- roots: every root in the interval, with a proof that none is missed (`bisection-roots`).
- steps: the passes of the solve, as a structured array.
- plot: the picture of `bisection-roots --plot`, shown by Jupyter.

>>> import bisection
>>> round(bisection.solve(0, 1, 0, 1, 1e-6, 0, 1), 5)
0.73908
)doc";
    m.attr("__version__") = BISECTION_VERSION;
    m.attr("ROOT") = input::exit_root;
    m.attr("NO_ROOT") = input::exit_no_root;
    m.attr("EVERYWHERE") = show::exit_everywhere;

    m.def("solve", &solve, py::arg("a"), py::arg("b"), py::arg("c"), py::arg("d"), py::arg("eps"),
          py::arg("lo"), py::arg("hi"), py::kw_only(), py::arg("return_status") = false,
          R"doc(The root of a*x**2 + b*x + c = cos(d*x) that `bisection` finds between lo and hi.

Bisects until the bracket is no wider than eps or the residual at a midpoint is below 1e-10
in magnitude; the result is the value the program prints with "%.5f". Where no root can be
bracketed (the residual has one sign at both ends, or no value), the result is NaN.

Any argument may be an array: they broadcast as NumPy's ufuncs do and the result is a float64
array of the broadcast shape, solved without the GIL. With return_status=True the result is
a pair (root, status), the status being the program's exit status: 0 (bisection.ROOT) where a
root was found, 1 (bisection.NO_ROOT) where none was. Ctrl-C stops a long array.

Raises ValueError, with the program's message, for a NaN or infinite value (for arrays, the
first such problem in C order, with its index).

>>> import bisection, numpy as np
>>> round(bisection.solve(0, 1, 0, 1, 1e-6, 0, 1), 5)
0.73908
>>> bisection.solve(1, 0, 0, 0, 1e-9, 0, [1, 2, 3]).round(5)
array([1., 1., 1.])
>>> bisection.solve(1, 0, 0, 1, 1e-6, 0, 0.5, return_status=True)
(nan, 1)
>>> bisection.solve(1, 0, float("inf"), 1, 1e-6, 0, 1)
Traceback (most recent call last):
    ...
ValueError: the coefficient c must be a finite number (NaN, infinity and values beyond the range of a double are refused)
)doc");

    py::class_<Roots>(m, "Roots", "The roots of one interval, as bisection.roots finds them.")
        .def_readonly("roots", &Roots::roots,
                      "The roots in ascending order, a float64 array: the values "
                      "`bisection-roots` prints, before formatting.")
        .def_readonly("complete", &Roots::complete,
                      "True when every root of the interval is in `roots`.")
        .def_readonly("undecided", &Roots::undecided,
                      "Intervals that may hold roots that could not be told apart, an array "
                      "of (lo, hi) rows.")
        .def_readonly("notes", &Roots::notes,
                      "What `bisection-roots` writes beside its roots, one line each, "
                      "without its name.")
        .def_readonly("status", &Roots::status,
                      "The exit status of `bisection-roots`: 0 complete, 1 proven no root, "
                      "4 possibly incomplete, 5 every x is a root (a = b = d = 0 and c = 1).")
        .def("__len__", [](const Roots& r) { return r.roots.size(); })
        .def("__repr__", [](const Roots& r) {
            return "<bisection.Roots: " + std::to_string(r.roots.size()) + " roots, " +
                   (r.complete ? "complete" : "incomplete") + ">";
        });

    m.def("roots", &find, py::arg("a"), py::arg("b"), py::arg("c"), py::arg("d"), py::arg("eps"),
          py::arg("lo"), py::arg("hi"), py::arg("max_roots") = 1'000'000,
          R"doc(Every root of a*x**2 + b*x + c = cos(d*x) between lo and hi, as `bisection-roots`.

The interval is walked from left to right in parts, each left out only where a bound proves
it free of roots, and each sign change is narrowed by the solver to a width of eps. Returns
a bisection.Roots: .roots (ascending), .complete, .undecided, .notes and .status. At most
max_roots roots are found; then .complete is False and a note says where the walk stopped.
Where the equation holds for every x (a = b = d = 0 and c = 1), no list can hold the roots:
.roots is empty, .complete False, .status 5 (bisection.EVERYWHERE) and the note says so.
Runs without the GIL; Ctrl-C (KeyboardInterrupt) stops it within a fraction of a second,
with a note on how far it got.

>>> import bisection
>>> found = bisection.roots(1, 0, 0, 1, 1e-6, -1, 1)
>>> [f"{x:.5f}" for x in found.roots]
['-0.82413', '0.82413']
>>> found.complete, found.status
(True, 0)
>>> bisection.roots(1, 0, 2, 1, 1e-6, -1, 1).notes
['no root: the residual is proven nonzero on the whole interval']
>>> bisection.roots(0, 0, 1, 0, 1e-6, -1, 1).status
5
)doc");

    PYBIND11_NUMPY_DTYPE(StepRow, pass, lo, hi, mid, f_mid, width);
    m.def("steps", &steps, py::arg("a"), py::arg("b"), py::arg("c"), py::arg("d"), py::arg("eps"),
          py::arg("lo"), py::arg("hi"),
          R"doc(The passes of the solve `bisection` runs, as a NumPy structured array.

One row per pass, with the fields pass (1 for the first), lo and hi (the ends the pass
started from, in the order the solve holds them), mid (the midpoint tried), f_mid (the
residual there) and width (|hi - lo| before the pass).

>>> import bisection
>>> table = bisection.steps(0, 1, 0, 1, 0.1, 0, 1)
>>> table.dtype.names
('pass', 'lo', 'hi', 'mid', 'f_mid', 'width')
>>> table["mid"].tolist()
[0.5, 0.75, 0.625, 0.6875]
)doc");

    py::class_<Picture>(m, "Plot", "An SVG picture of the residual, as `bisection-roots --plot`.")
        .def_readonly("svg", &Picture::svg, "The SVG document.")
        .def("_repr_svg_", [](const Picture& p) { return p.svg; })
        .def(
            "save",
            [](const Picture& p, const py::object& path) {
                py::module_::import("pathlib").attr("Path")(path).attr("write_bytes")(
                    py::bytes(p.svg));
            },
            py::arg("path"), "Writes the SVG document to path (a str or os.PathLike).")
        .def("__repr__", [](const Picture& p) {
            return "<bisection.Plot: " + std::to_string(p.svg.size()) + " bytes of SVG>";
        });

    m.def("plot", &plot, py::arg("a"), py::arg("b"), py::arg("c"), py::arg("d"), py::arg("eps"),
          py::arg("lo"), py::arg("hi"), py::kw_only(), py::arg("first") = false,
          py::arg("max_roots") = 1'000'000,
          R"doc(The picture of the residual over [lo, hi] that `bisection-roots --plot` draws.

For each pixel column, the whole range the residual takes across it, the zero line, the roots
(rings; squares where f is exactly 0, diamonds where it only comes within 1e-10 of 0) and the
undecided parts, with what the search concluded. With first=True,
the single solve of `bisection` instead, with its brackets (`bisection-roots --first --plot`).
Jupyter shows the result; .save(path) writes the SVG file.

>>> import bisection
>>> picture = bisection.plot(1, 0, 0, 1, 1e-6, -1, 1)
>>> picture.svg.startswith("<svg")
True
)doc");
}
