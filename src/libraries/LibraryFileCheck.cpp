#include "libraries/LibraryFileCheck.h"

#include "files/Descriptors.h"
#include "files/RetryOnInterrupt.h"
#include "files/SystemError.h"
#include "text/FileNames.h"

#ifdef Q_OS_LINUX
#include <QList>
#include <cerrno>
#include <cstring>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The ELF structures of this program's own word size.
#if __SIZEOF_POINTER__ == 8
using Ehdr = Elf64_Ehdr;
using Phdr = Elf64_Phdr;
using Dyn = Elf64_Dyn;
#else
using Ehdr = Elf32_Ehdr;
using Phdr = Elf32_Phdr;
using Dyn = Elf32_Dyn;
#endif

// Reads exactly count bytes at offset, or nothing.
std::optional<QByteArray> ReadAt(int fd, quint64 offset, quint64 count) {
    QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = RetryOnInterrupt(
            pread, fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done),
            static_cast<off_t>(offset + static_cast<quint64>(done)));
        if (got <= 0) {
            return std::nullopt;
        }
        done += got;
    }
    return bytes;
}

template <typename T> T Read(const QByteArray& bytes, qsizetype at = 0) {
    T value{};
    std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}

// The identification and machine of the running program, which the library must share.
std::optional<QByteArray> OwnHeader() {
    const Descriptor self(open("/proc/self/exe", O_RDONLY | O_CLOEXEC));
    if (self.Get() < 0) {
        return std::nullopt;
    }
    return ReadAt(self.Get(), 0, sizeof(Ehdr));
}

bool Inside(quint64 offset, quint64 size, quint64 fileSize) {
    return offset <= fileSize && size <= fileSize - offset;
}

// The file offset of a virtual address, through the loaded segment that holds it.
std::optional<quint64> FileOffsetOf(const QList<Phdr>& segments, quint64 address) {
    for (const Phdr& segment : segments) {
        if (segment.p_type == PT_LOAD && address >= segment.p_vaddr &&
            address - segment.p_vaddr < segment.p_filesz) {
            return segment.p_offset + (address - segment.p_vaddr);
        }
    }
    return std::nullopt;
}

// The SONAME from the dynamic section, empty when there is none.
std::optional<QByteArray> SonameOf(int fd, const QList<Phdr>& segments) {
    for (const Phdr& segment : segments) {
        if (segment.p_type != PT_DYNAMIC) {
            continue;
        }
        const std::optional<QByteArray> table = ReadAt(fd, segment.p_offset, segment.p_filesz);
        if (!table) {
            return std::nullopt;
        }
        std::optional<quint64> strings;
        std::optional<quint64> soname;
        for (qsizetype at = 0; at + qsizetype{sizeof(Dyn)} <= table->size(); at += sizeof(Dyn)) {
            const auto entry = Read<Dyn>(*table, at);
            if (entry.d_tag == DT_NULL) {
                break;
            }
            if (entry.d_tag == DT_STRTAB) {
                strings = entry.d_un.d_ptr;
            } else if (entry.d_tag == DT_SONAME) {
                soname = entry.d_un.d_val;
            }
        }
        if (!soname) {
            return QByteArray();
        }
        const std::optional<quint64> start =
            strings ? FileOffsetOf(segments, *strings + *soname) : std::nullopt;
        if (!start) {
            return std::nullopt;
        }
        constexpr quint64 kLongestName = 255;
        QByteArray name;
        for (quint64 at = *start; name.size() <= qsizetype{kLongestName}; ++at) {
            const std::optional<QByteArray> byte = ReadAt(fd, at, 1);
            if (!byte) {
                return std::nullopt;
            }
            if (byte->at(0) == '\0') {
                return name;
            }
            name += byte->at(0);
        }
        return std::nullopt;
    }
    return QByteArray();
}

} // namespace

std::optional<QString> LibraryFileProblem(const QString& fileName, const QByteArray& soname) {
    const Descriptor file(open(FileNameToBytes(fileName).constData(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        return SystemErrorText();
    }
    struct stat status {};
    if (fstat(file.Get(), &status) != 0) {
        return SystemErrorText();
    }
    if (!S_ISREG(status.st_mode)) {
        return QStringLiteral("it is not a regular file");
    }
    const auto fileSize = static_cast<quint64>(status.st_size);
    const std::optional<QByteArray> header = ReadAt(file.Get(), 0, sizeof(Ehdr));
    if (!header || !header->startsWith(QByteArrayView(ELFMAG, SELFMAG))) {
        return QStringLiteral("it is not a shared library (it has no ELF header)");
    }
    const auto elf = Read<Ehdr>(*header);
    if (const std::optional<QByteArray> own = OwnHeader()) {
        const auto ours = Read<Ehdr>(*own);
        if (elf.e_ident[EI_CLASS] != ours.e_ident[EI_CLASS]) {
            return elf.e_ident[EI_CLASS] == ELFCLASS32
                       ? QStringLiteral("it is built for 32-bit systems, and this program is not")
                       : QStringLiteral("it is not built for the word size of this program");
        }
        if (elf.e_ident[EI_DATA] != ours.e_ident[EI_DATA]) {
            return QStringLiteral("it is built for another byte order");
        }
        if (elf.e_machine != ours.e_machine) {
            return QStringLiteral("it is built for another processor (ELF machine %1, this "
                                  "program's is %2)")
                .arg(elf.e_machine)
                .arg(ours.e_machine);
        }
    }
    if (elf.e_type != ET_DYN) {
        return QStringLiteral("it is not a shared library");
    }
    if (elf.e_phentsize != sizeof(Phdr) ||
        !Inside(elf.e_phoff, quint64{elf.e_phnum} * sizeof(Phdr), fileSize)) {
        return QStringLiteral("it is cut short: its program headers lie beyond its end");
    }
    const std::optional<QByteArray> table =
        ReadAt(file.Get(), elf.e_phoff, quint64{elf.e_phnum} * sizeof(Phdr));
    if (!table) {
        return QStringLiteral("it is cut short: its program headers lie beyond its end");
    }
    QList<Phdr> segments;
    for (int index = 0; index < elf.e_phnum; ++index) {
        segments.append(Read<Phdr>(*table, index * qsizetype{sizeof(Phdr)}));
    }
    for (const Phdr& segment : std::as_const(segments)) {
        if ((segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC) &&
            !Inside(segment.p_offset, segment.p_filesz, fileSize)) {
            return QStringLiteral("it is cut short: it has %1 bytes, and its contents reach to %2")
                .arg(fileSize)
                .arg(segment.p_offset + segment.p_filesz);
        }
    }
    const std::optional<QByteArray> name = SonameOf(file.Get(), segments);
    if (!name) {
        return QStringLiteral("its dynamic section cannot be read");
    }
    if (!name->isEmpty() && *name != soname) {
        return QStringLiteral("it is not that library but a copy of %1")
            .arg(QString::fromUtf8(*name));
    }
    return std::nullopt;
}

#else

std::optional<QString> LibraryFileProblem(const QString&, const QByteArray&) {
    return std::nullopt;
}

#endif
