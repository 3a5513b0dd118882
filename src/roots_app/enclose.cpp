#include "enclose.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include "directed.hpp"
#include "enclosures.hpp"
#include "notes.hpp"
#include "roots.hpp"

namespace roots_app {
namespace {

const char* kind_word(roots::Enclosed kind) {
    switch (kind) {
        case roots::Enclosed::one:
            return " one\n";
        case roots::Enclosed::maybe:
            return " maybe\n";
        case roots::Enclosed::zero:
            return " zero\n";
    }
    return " maybe\n";
}

// Writes each interval as it comes, through the stream's buffer.
class EnclosurePrinter : public roots::EnclosureSink {
public:
    EnclosurePrinter(std::FILE* out, int digits, bool steps)
        : out_(out), digits_(digits), steps_(steps) {}

    bool take(const roots::Enclosure& e) override {
        ++count_;
        if (steps_ && e.unresolved) {
            std::fprintf(out_,
                         "one root in [%.17g, %.17g], not narrowed further: the sign of the "
                         "residual is not proven at the doubles next to its ends inside\n",
                         e.lo, e.hi);
        }
        // −0 prints as 0, as the roots do.
        const double lo = e.lo == 0 ? 0.0 : e.lo, hi = e.hi == 0 ? 0.0 : e.hi;
        std::size_t length = show::fixed_directed(line_, lo, digits_, show::Rounding::down);
        line_[length++] = ' ';
        length += show::fixed_directed(line_ + length, hi, digits_, show::Rounding::up);
        const char* word = kind_word(e.kind);
        const std::size_t word_length = std::strlen(word);
        std::memcpy(line_ + length, word, word_length);
        length += word_length;
        return std::fwrite(line_, 1, length, out_) == length && !std::ferror(out_);
    }
    std::uint64_t count() const { return count_; }

private:
    std::FILE* out_;
    const int digits_;
    const bool steps_;
    std::uint64_t count_ = 0;
    char line_[2 * show::directed_size + 16];
};

}  // namespace

int all_enclosures(const input::Problem& p, const Options& options, std::FILE* out,
                   std::FILE* err) {
    if (roots::identically_zero({p.a, p.b, p.c, p.d})) {
        std::fprintf(err, "%s: %s\n", program, show::everywhere_text(p.lo, p.hi).c_str());
        return exit_everywhere;
    }
    if (p.d == 0) {
        std::fprintf(err, "%s: %s\n", program, show::constant_cosine_text(p.a, p.b, p.c).c_str());
    }
    roots::Limits limits;
    limits.max_roots = options.max_roots;
    EnclosurePrinter printer(out, options.digits, options.steps);
    const roots::Outcome found =
        roots::enclose_roots({p.a, p.b, p.c, p.d}, p.lo, p.hi, p.eps, limits, printer);
    if (std::fflush(out) != 0 || std::ferror(out) || found.sink_stopped) {
        std::fprintf(err, "%s: cannot write the result: %s\n", program,
                     errno == EPIPE ? "the reader closed the pipe" : std::strerror(errno));
        return exit_write_failed;
    }
    // Undecided parts and merged roots are in the list, as maybes: it holds every root but
    // where the walk stopped early, whose notes are those of the roots.
    roots::Outcome told = found;
    told.undecided = 0;
    told.merged = 0;
    if (!found.capped) told.roots = printer.count();
    for (const std::string& note : show::closing_notes(told, limits, show::AlikeLines(0))) {
        std::fprintf(err, "%s: %s\n", program, note.c_str());
    }
    return show::exit_status(told);
}

}  // namespace roots_app
