/*
 * Runs a program in a forked child whose standard streams are set up as the caller asks, and
 * collects its output, error text, ending and peak memory. The pipes are made before the fork; the
 * child rewires descriptors 0 to 2 and execs, while the parent gives up the child's ends and runs
 * one poll loop that feeds input and drains both outputs. The loop lasts until both outputs have
 * ended, and then the child is waited for. The calling process is left with SIGPIPE ignored.
 */
#include "subprocess.hpp"

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace veldarin::testing_support {
namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::to_string(errno));
    }
}

// Appends what is ready on `fd`; closes it and sets it to -1 at its end.
void drain(int& fd, std::string& into) {
    char buffer[65536];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
        into.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
        // An error other than EINTR counts as the end too, so loops that run while the descriptor
        // is not negative finish.
        close(fd);
        fd = -1;
    }
}

}  // namespace

finished_process run_process(const std::string& binary,
                             const std::function<std::string_view()>& feed,
                             const process_setup& setup, const arguments& given) {
    // Otherwise writing to a child that has stopped reading would kill the test process; this way
    // the write fails and the loop below closes the input.
    std::signal(SIGPIPE, SIG_IGN);
    int in_pipe[2];
    int out_pipe[2];
    int err_pipe[2];
    // O_CLOEXEC drops the original ends at exec, while the dup2 copies stay open. A child that
    // kept the write end of its own input would never see that input end.
    check(pipe2(in_pipe, O_CLOEXEC) == 0 && pipe2(out_pipe, O_CLOEXEC) == 0 &&
              pipe2(err_pipe, O_CLOEXEC) == 0,
          "pipe");
    const pid_t child = fork();
    check(child >= 0, "fork");
    if (child == 0) {
        // An ignored signal stays ignored across exec, so the parent's setting has to be undone
        // here.
        std::signal(SIGPIPE, setup.ignore_sigpipe ? SIG_IGN : SIG_DFL);
        if (setup.input == input_source::pipe) {
            dup2(in_pipe[0], STDIN_FILENO);
        } else if (setup.input == input_source::directory) {
            dup2(open("/", O_RDONLY | O_DIRECTORY), STDIN_FILENO);
        } else {
            close(STDIN_FILENO);
        }
        dup2(err_pipe[1], STDERR_FILENO);
        if (setup.output == output_target::pipe ||
            setup.output == output_target::pipe_closed_after_first_line) {
            dup2(out_pipe[1], STDOUT_FILENO);
        } else if (setup.output == output_target::dev_full) {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, STDOUT_FILENO);
        } else {
            close(STDOUT_FILENO);
        }
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& argument : given) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached when execv fails. _exit skips the exit handlers and buffered output inherited
        // from the test process.
        _exit(127);
    }
    // As long as the parent held a write end of an output pipe, reading that pipe would never
    // reach its end.
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    int to_child = in_pipe[1];
    int from_out = out_pipe[0];
    int from_err = err_pipe[0];
    // A blocking write into a full pipe could deadlock, with the child waiting for its output to
    // be read and the parent for its input to be taken.
    fcntl(to_child, F_SETFL, O_NONBLOCK);

    finished_process result;
    if (setup.output == output_target::pipe_closed_after_first_line) {
        while (from_out >= 0 && result.out.find('\n') == std::string::npos) {
            drain(from_out, result.out);
        }
        if (from_out >= 0) {
            close(from_out);
            from_out = -1;
        }
    }
    std::string_view pending = feed();
    std::size_t sent = 0;
    if (pending.empty()) {
        close(to_child);
        to_child = -1;
    }
    while (from_out >= 0 || from_err >= 0) {
        std::vector<pollfd> watched;
        if (to_child >= 0) {
            watched.push_back({to_child, POLLOUT, 0});
        }
        if (from_out >= 0) {
            watched.push_back({from_out, POLLIN, 0});
        }
        if (from_err >= 0) {
            watched.push_back({from_err, POLLIN, 0});
        }
        // The 30 seconds limit one wait without activity, not the whole run.
        check(poll(watched.data(), watched.size(), 30'000) > 0, "poll timed out or failed");
        for (const pollfd& ready : watched) {
            if (ready.revents == 0) {
                continue;
            }
            if (ready.fd == to_child) {
                const ssize_t put = write(to_child, pending.data() + sent, pending.size() - sent);
                if (put < 0 && errno != EAGAIN && errno != EINTR) {
                    close(to_child);  // the child stopped reading
                    to_child = -1;
                    continue;
                }
                // A write may take just part of the chunk. The next one is fetched after all of it
                // has gone, because that call may invalidate the current view.
                sent += put > 0 ? static_cast<std::size_t>(put) : 0;
                if (sent == pending.size()) {
                    pending = feed();
                    sent = 0;
                    if (pending.empty()) {
                        close(to_child);
                        to_child = -1;
                    }
                }
            } else if (ready.fd == from_out) {
                drain(from_out, result.out);
            } else {
                drain(from_err, result.err);
            }
        }
    }
    if (to_child >= 0) {
        close(to_child);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this child alone, so earlier runs do not affect the peak.
    check(wait4(child, &status, 0, &usage) == child, "wait4");
    result.peak_rss_kib = usage.ru_maxrss;
    if (WIFEXITED(status)) {
        result.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

}  // namespace veldarin::testing_support
