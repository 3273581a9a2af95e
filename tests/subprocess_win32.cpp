#include "subprocess.hpp"

#include "unicode.hpp"

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

namespace veldarin::testing_support {
namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + std::to_string(GetLastError()));
    }
}

// A pipe whose one end the child inherits.
struct child_pipe {
    HANDLE ours = nullptr;
    HANDLE childs = nullptr;
};

child_pipe make_pipe(bool child_reads, DWORD buffer_size = 1 << 16) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    check(CreatePipe(&read_end, &write_end, &inherit, buffer_size) != 0, "CreatePipe");
    child_pipe made =
        child_reads ? child_pipe{write_end, read_end} : child_pipe{read_end, write_end};
    check(SetHandleInformation(made.ours, HANDLE_FLAG_INHERIT, 0) != 0, "SetHandleInformation");
    return made;
}

void close_handle(HANDLE& handle) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
    }
    handle = nullptr;
}

// What a reader has collected so far, for a thread that waits on it.
struct collected {
    std::mutex lock;
    std::condition_variable grown;
    std::string bytes;
    bool ended = false;
};

// Reads `from` to its end into `into`; with `first_line_only`, closes it as
// soon as a line end has come.
void collect(HANDLE& from, collected& into, bool first_line_only) {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
        const std::lock_guard<std::mutex> held(into.lock);
        into.bytes.append(buffer, got);
        into.grown.notify_all();
        if (first_line_only && into.bytes.find('\n') != std::string::npos) {
            break;
        }
    }
    close_handle(from);
    const std::lock_guard<std::mutex> held(into.lock);
    into.ended = true;
    into.grown.notify_all();
}

// The child's peak working set, or -1 where it cannot be read: Wine reads it
// from the running process alone.
long peak_memory_kib(HANDLE process) {
    PROCESS_MEMORY_COUNTERS memory{};
    if (GetProcessMemoryInfo(process, &memory, sizeof memory) == 0 ||
        memory.PeakWorkingSetSize == 0) {
        return -1;
    }
    return static_cast<long>(memory.PeakWorkingSetSize / 1024);
}

}  // namespace

finished_process run_process(const std::string& binary,
                             const std::function<std::string_view()>& feed,
                             const process_setup& setup, const arguments& given) {
    child_pipe input = make_pipe(true);
    child_pipe output = make_pipe(false);
    // A pipe of one byte keeps the child's write waiting until it is read.
    child_pipe errors = make_pipe(false, setup.read_memory_at_first_error ? 1 : 1 << 16);
    HANDLE child_input = input.childs;
    HANDLE child_output = output.childs;
    HANDLE directory = nullptr;
    if (setup.input == input_source::directory) {
        SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        directory = CreateFileA(".", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        check(directory != INVALID_HANDLE_VALUE, "CreateFile");
        child_input = directory;
    } else if (setup.input == input_source::closed) {
        child_input = nullptr;
    }
    if (setup.output == output_target::closed) {
        child_output = nullptr;
    } else if (setup.output == output_target::dev_full) {
        throw std::runtime_error("Windows has no full device");
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = child_input;
    startup.hStdOutput = child_output;
    startup.hStdError = errors.childs;
    // The tests' arguments hold no quotes or backslashes, so quoting each is enough.
    std::string command_line = "\"" + binary + "\"";
    for (const std::string& argument : given) {
        command_line += " \"" + argument + "\"";
    }
    // Wide, so that arguments beyond the ANSI code page arrive intact.
    std::u16string wide_command_line = common::utf16_from_utf8(command_line);
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, reinterpret_cast<wchar_t*>(wide_command_line.data()), nullptr,
                       nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) == 0) {
        // A child that died while starting may have said why (Wine's errors
        // go to its standard error): with our copy of its end closed, the
        // pipe holds what it wrote.
        const DWORD error = GetLastError();
        close_handle(errors.childs);
        collected said;
        collect(errors.ours, said, false);
        throw std::runtime_error("CreateProcess: " + std::to_string(error) +
                                 (said.bytes.empty() ? "" : "; the child said: " + said.bytes));
    }
    close_handle(process.hThread);
    close_handle(input.childs);
    close_handle(output.childs);
    close_handle(errors.childs);
    close_handle(directory);

    finished_process result;
    long early_peak = -1;
    collected errors_read;
    collected output_read;
    std::thread error_reader([&] {
        if (setup.read_memory_at_first_error) {
            // The child's write is longer than the byte read here and the
            // byte the pipe holds, so it still waits while its memory is read.
            char first = 0;
            DWORD got = 0;
            if (ReadFile(errors.ours, &first, 1, &got, nullptr) != 0 && got == 1) {
                early_peak = peak_memory_kib(process.hProcess);
                errors_read.bytes.push_back(first);
            }
        }
        collect(errors.ours, errors_read, false);
    });
    std::thread output_reader([&] {
        collect(output.ours, output_read,
                setup.output == output_target::pipe_closed_after_first_line);
    });
    if (setup.output == output_target::pipe_closed_after_first_line) {
        output_reader.join();
    }
    // Feeds until the input is used up or the child stops reading.
    for (std::string_view chunk = feed(); !chunk.empty(); chunk = feed()) {
        bool open = true;
        while (!chunk.empty()) {
            DWORD put = 0;
            if (WriteFile(input.ours, chunk.data(), static_cast<DWORD>(chunk.size()), &put,
                          nullptr) == 0) {
                open = false;
                break;
            }
            chunk.remove_prefix(put);
        }
        if (!open) {
            break;
        }
    }
    if (!setup.read_memory_when_output_ends_with.empty()) {
        // The child waits for the rest of its input while its memory is read.
        std::unique_lock<std::mutex> held(output_read.lock);
        output_read.grown.wait(held, [&] {
            return output_read.ended ||
                   output_read.bytes.ends_with(setup.read_memory_when_output_ends_with);
        });
        early_peak = peak_memory_kib(process.hProcess);
    }
    close_handle(input.ours);
    if (output_reader.joinable()) {
        output_reader.join();
    }
    error_reader.join();
    result.out = std::move(output_read.bytes);
    result.err = std::move(errors_read.bytes);

    check(WaitForSingleObject(process.hProcess, 30'000) == WAIT_OBJECT_0, "WaitForSingleObject");
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    result.exit_status = static_cast<int>(code);
    result.peak_rss_kib = early_peak >= 0 ? early_peak : peak_memory_kib(process.hProcess);
    close_handle(process.hProcess);
    return result;
}

}  // namespace veldarin::testing_support
