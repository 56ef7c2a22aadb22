// An export into a file that replaces the file only when it is complete: the
// bytes go into a new file beside the target, which is renamed over the target
// after the last one was written. A rename within one folder is atomic, so a
// reader of the target sees the old file or the whole new one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

#include "replist/RLData.h"
#include "replist/RLDataExport.h"

namespace orvex::detail {

namespace {

// The sink's buffer: big enough that the system is called rarely, small
// enough that the export's memory does not depend on the rows.
constexpr std::size_t kFileBufferBytes = 64 * 1024;
// Lines built straight into the buffer may take it past its size by one line
// before it is flushed; usual lines fit in this room without a reallocation.
constexpr std::size_t kLineRoom = 16 * 1024;
// Attempts at finding a name for the temporary file that nobody uses.
constexpr int kTemporaryNameAttempts = 100;

// A failed call of the system, with its errno; turned into the owner's error
// once the temporary file is gone.
struct TSystemFailure {
    int Error;
};

std::string FailureMessage(const std::string& fileName, int error) {
    return "Cannot write the export file \"" + fileName + "\": " + std::strerror(error);
}

class TFileSink : public TExportSink {
public:
    explicit TFileSink(int fd) : m_fd(fd) { m_buffer.reserve(kFileBufferBytes + kLineRoom); }

    void Write(std::string_view Text) override {
        if (m_buffer.size() + Text.size() > kFileBufferBytes) Flush();
        if (Text.size() >= kFileBufferBytes) {
            WriteAll(Text);
            return;
        }
        m_buffer.append(Text);
    }

    std::string* Direct() override { return &m_buffer; }
    void DirectWritten() override {
        if (m_buffer.size() >= kFileBufferBytes) Flush();
    }

    void Flush() {
        WriteAll(m_buffer);
        m_buffer.clear();
    }

private:
    void WriteAll(std::string_view text) {
        while (!text.empty()) {
            const ssize_t written = ::write(m_fd, text.data(), text.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                throw TSystemFailure{errno};
            }
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    int m_fd;
    std::string m_buffer;
};

// The new file takes the permissions of the one it replaces; a first export
// gets those the process's umask gives.
struct TTemporaryFile {
    std::string Name;
    int Fd = -1;

    explicit TTemporaryFile(const std::string& target) {
        struct stat existing {};
        const bool replaces = ::stat(target.c_str(), &existing) == 0;
        const std::string stem = target + ".~export-" + std::to_string(::getpid()) + "-";
        for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
            Name = stem + std::to_string(attempt);
            Fd = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (Fd >= 0 || errno != EEXIST) break;
        }
        if (Fd < 0) throw TSystemFailure{errno};
        if (replaces) ::fchmod(Fd, existing.st_mode & 07777);
    }

    // Closes the file; its errors count (a file system may report a failed
    // write only here).
    void Close() {
        const int fd = Fd;
        Fd = -1;
        if (::close(fd) != 0) throw TSystemFailure{errno};
    }

    void Discard() noexcept {
        if (Fd >= 0) ::close(Fd);
        Fd = -1;
        ::unlink(Name.c_str());
    }
};

}  // namespace

void ExportToFileReplacing(const TExportSource& Source, const TExportOptions& Options, const std::string& FileName,
                           TFileErrorRaiser RaiseError) {
    int error = 0;
    bool failed = false;
    try {
        TTemporaryFile file(FileName);
        try {
            TFileSink sink(file.Fd);
            WriteExport(Source, Options, sink);
            sink.Flush();
            file.Close();
            if (::rename(file.Name.c_str(), FileName.c_str()) != 0) throw TSystemFailure{errno};
        } catch (...) {
            const int saved = errno;
            file.Discard();
            errno = saved;
            throw;
        }
    } catch (const TSystemFailure& failure) {
        error = failure.Error;
        failed = true;
    }
    if (failed) RaiseError(FailureMessage(FileName, error));
}

}  // namespace orvex::detail

namespace orvex {

namespace {

[[noreturn]] void RaiseDataError(const std::string& Message) {
    throw EOrvexRLDataError(Message);
}

detail::TExportSource DataSource(TRLData& data) {
    detail::TExportSource source;
    source.Data = &data;
    source.ShowsCommonHeader = true;
    return source;
}

}  // namespace

std::string TRLData::Export(const TExportOptions& Options) {
    return detail::ExportToString(DataSource(*this), Options);
}

void TRLData::ExportToFile(const std::string& FileName, const TExportOptions& Options) {
    detail::ExportToFileReplacing(DataSource(*this), Options, FileName, RaiseDataError);
}

}  // namespace orvex
