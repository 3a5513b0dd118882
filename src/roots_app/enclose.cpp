#include "roots_app/enclose.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include "roots/enclosures.hpp"
#include "roots/roots.hpp"
#include "roots_app/show_options.hpp"
#include "roots_app/whole_lines.hpp"
#include "show/enclosure.hpp"
#include "show/notes.hpp"
#include "show/problem.hpp"

namespace roots_app {
namespace {

// Writes each interval as it comes: in blocks of whole lines straight to the descriptor where
// `blocks` is one (see WholeLines), else through the stream. Where it writes the lines alone
// (no --steps, no picture), the walk's threads make them and they come in blocks.
class EnclosurePrinter : public roots::EnclosureSink {
public:
    EnclosurePrinter(std::FILE* out, int digits, bool steps, show::Plot* picture, bool prints,
                     int blocks)
        : out_(out),
          digits_(digits),
          steps_(steps),
          picture_(picture),
          prints_(prints),
          batched_(blocks >= 0),
          blocks_(blocks) {}

    bool take(const roots::Enclosure& e) override {
        ++count_;
        if (picture_) show::mark_enclosure(*picture_, e);
        if (!prints_) return true;
        if (steps_ && e.unresolved) {
            std::fprintf(out_,
                         "one root in [%.17g, %.17g], not narrowed further: the sign of the "
                         "residual is not proven at the doubles next to its ends inside\n",
                         e.lo, e.hi);
        }
        const std::size_t length = line(e, line_);
        if (batched_) return blocks_.put(line_, length);
        return std::fwrite(line_, 1, length, out_) == length && !std::ferror(out_);
    }
    bool takes_lines() const override { return !steps_ && !picture_ && prints_; }
    std::size_t line(const roots::Enclosure& e, char* out) const override {
        static_assert(show::enclosure_line_size + 1 <= roots::EnclosureSink::longest_line);
        std::size_t length = show::enclosure_line(out, e, digits_);
        out[length++] = '\n';
        return length;
    }
    bool lines(const char* text, std::size_t size, std::uint64_t count) override {
        count_ += count;
        if (batched_) return blocks_.put(text, size);
        return std::fwrite(text, 1, size, out_) == size && !std::ferror(out_);
    }
    std::uint64_t count() const { return count_; }
    bool flush() { return !batched_ || blocks_.flush(); }

private:
    std::FILE* out_;
    const int digits_;
    const bool steps_;
    show::Plot* picture_;
    const bool prints_;
    const bool batched_;
    WholeLines blocks_;
    std::uint64_t count_ = 0;
    char line_[show::enclosure_line_size + 1];
};

}  // namespace

int all_enclosures(const input::Problem& p, const Options& options, std::FILE* in, std::FILE* out,
                   std::FILE* err) {
    Options picture_only = options;  // --steps says its own lines here, no tables
    picture_only.steps = false;
    Showing showing(p, picture_only, out, err, in);
    if (const int status = before_the_walk(p, showing, err); status >= 0) return status;
    roots::Limits limits;
    limits.max_roots = options.max_roots;
    limits.jobs = options.jobs != 0 ? options.jobs : roots::cores();
    // Where nothing else goes to `out`, the lines go straight to its descriptor.
    const bool alone = !options.steps && !options.plot;
    EnclosurePrinter printer(out, options.digits, options.steps, showing.picture(),
                             showing.prints_roots(), alone ? direct_descriptor(out) : -1);
    const roots::Outcome found =
        roots::enclose_roots(show::equation_of(p), p.lo, p.hi, p.eps, limits, printer);
    if (!printer.flush() || std::fflush(out) != 0 || std::ferror(out) || found.sink_stopped) {
        std::fprintf(err, "%s: cannot write the result: %s\n", program,
                     errno == EPIPE ? "the reader closed the pipe" : std::strerror(errno));
        return show::exit_write_failed;
    }
    // Where the walk stopped early, the notes are those of the roots.
    const roots::Outcome told = roots::as_told(found, printer.count());
    const show::Verdict verdict = show::verdict(told);
    if (!showing.finish(verdict == show::Verdict::complete ? show::Verdict::enclosed : verdict)) {
        return show::exit_write_failed;
    }
    for (const std::string& note : show::closing_notes(told, limits, show::AlikeLines(0))) {
        std::fprintf(err, "%s: %s\n", program, note.c_str());
    }
    return show::exit_status(told);
}

}  // namespace roots_app
