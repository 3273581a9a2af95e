#include "subprocess.hpp"

#include "unicode.hpp"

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

child_pipe make_pipe(bool child_reads) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    check(CreatePipe(&read_end, &write_end, &inherit, 1 << 16) != 0, "CreatePipe");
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

// Reads `from` to its end into `into`; with `first_line_only`, closes it as
// soon as a line end has come.
void collect(HANDLE& from, std::string& into, bool first_line_only) {
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
        into.append(buffer, got);
        if (first_line_only && into.find('\n') != std::string::npos) {
            break;
        }
    }
    close_handle(from);
}

}  // namespace

finished_process run_process(const std::string& binary,
                             const std::function<std::string_view()>& feed, process_setup setup,
                             const arguments& given) {
    child_pipe input = make_pipe(true);
    child_pipe output = make_pipe(false);
    child_pipe errors = make_pipe(false);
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
    check(CreateProcessW(nullptr, reinterpret_cast<wchar_t*>(wide_command_line.data()), nullptr,
                         nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) != 0,
          "CreateProcess");
    close_handle(process.hThread);
    close_handle(input.childs);
    close_handle(output.childs);
    close_handle(errors.childs);
    close_handle(directory);

    finished_process result;
    std::thread error_reader([&] { collect(errors.ours, result.err, false); });
    std::thread output_reader([&] {
        collect(output.ours, result.out,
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
    close_handle(input.ours);
    if (output_reader.joinable()) {
        output_reader.join();
    }
    error_reader.join();

    check(WaitForSingleObject(process.hProcess, 30'000) == WAIT_OBJECT_0, "WaitForSingleObject");
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    result.exit_status = static_cast<int>(code);
    PROCESS_MEMORY_COUNTERS memory{};
    if (GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory) != 0) {
        result.peak_rss_kib = static_cast<long>(memory.PeakWorkingSetSize / 1024);
    }
    close_handle(process.hProcess);
    return result;
}

}  // namespace veldarin::testing_support
