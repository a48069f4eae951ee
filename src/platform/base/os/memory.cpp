#include "platform/base/os/memory.h"

#include "platform/base/background.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <optional>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace quendral {
namespace {

constexpr int largeBlock = 512 * 1024;
/// What a heap keeps free at its top once it has grown or given memory back.
constexpr std::size_t keptAtHeapTop = 8 * largeBlock;

/// Has the system give the pages from `start` on, a few at a time. While it gives pages, the map of the process's
/// memory stays locked against changes: a thread that starts a thread, loads a library or grows its heap waits for the
/// whole call.
void populate(std::uintptr_t start, std::size_t length)
{
    constexpr std::size_t step = 64 * 1024;
    for (std::uintptr_t at = start, end = start + length; at < end; at += step) {
        // It stops without harm where the room ends.
        if (madvise(reinterpret_cast<void*>(at), std::min<std::size_t>(step, end - at), MADV_POPULATE_WRITE) != 0)
            return;
    }
}

} // namespace

void returnFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * largeBlock);
    // A worker's heap otherwise grows by one page per system call: opening the dossier took some 500 of them, to parse
    // the declarations of its tables. What the heaps keep beyond their use stays at this.
    mallopt(M_TOP_PAD, keptAtHeapTop);
}

std::shared_future<void> preparePagesAhead(const void* from, std::size_t bytes)
{
    // From the page that holds the first byte: its other bytes are had already, and stay as they are.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = std::uintptr_t(from) & ~(page - 1);
    const std::size_t length = std::uintptr_t(from) + bytes - start;
    return onThreadOfItsOwn([start, length] { populate(start, length); });
}

namespace {

constexpr std::size_t heapBlock = 256 * 1024;

/// Where the room at the top of the main thread's heap begins, once it has room for `bytes` or as much as it keeps.
/// It ends where the heap ends.
std::uintptr_t makeRoomAtHeapTop(std::size_t bytes)
{
    // The heap grows at its top, which keeps what is given back there, up to the pad that returnFreedMemory() sets.
    // Blocks as large as the room, taken and given back, make it grow where it has less; each is small enough to come
    // from the heap itself. The room that it has is not asked for: the C library counts it over every heap of the
    // process, each held against its own threads meanwhile, which took the main thread 0.1 to 0.3 ms a time.
    const std::size_t room = std::min(bytes, keptAtHeapTop);
    std::vector<void*> taken;
    for (std::size_t made = 0; made < room; made += heapBlock)
        taken.push_back(std::malloc(heapBlock));
    for (void* each : taken)
        std::free(each);

    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    return (end - room + page - 1) & ~(page - 1);
}

} // namespace

void prepareMainHeapWhile(std::size_t bytes, const std::function<bool()>& waiting)
{
    if (!waiting())
        return;
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    for (std::uintptr_t at = makeRoomAtHeapTop(bytes); at < end && waiting(); at += heapBlock) {
        if (madvise(reinterpret_cast<void*>(at), std::min<std::uintptr_t>(heapBlock, end - at), MADV_POPULATE_WRITE) !=
            0)
            return;
    }
}

std::shared_future<void> prepareMainHeapAhead(std::size_t bytes)
{
    const std::uintptr_t start = makeRoomAtHeapTop(bytes);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    return onThreadOfItsOwn([start, end] { populate(start, end - start); });
}

namespace {

struct CodeRange {
    std::uintptr_t start;
    std::size_t length;
};

bool readAt(int file, void* into, std::size_t bytes, off_t at)
{
    return pread(file, into, bytes, at) == ssize_t(bytes);
}

/// Where the section `name` of the running program lies, by the program's file: its table of sections is not loaded.
std::optional<CodeRange> programSection(std::string_view name, std::uintptr_t loadedAt)
{
    const int file = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    std::optional<CodeRange> found;
    ElfW(Ehdr) header{};
    if (readAt(file, &header, sizeof header, 0) && header.e_shentsize == sizeof(ElfW(Shdr)) &&
        header.e_shstrndx < header.e_shnum) {
        std::vector<ElfW(Shdr)> sections(header.e_shnum);
        if (readAt(file, sections.data(), sections.size() * sizeof(ElfW(Shdr)), off_t(header.e_shoff))) {
            const ElfW(Shdr)& names = sections[header.e_shstrndx];
            std::string table(names.sh_size, '\0');
            if (readAt(file, table.data(), table.size(), off_t(names.sh_offset))) {
                for (const ElfW(Shdr) & section : sections) {
                    if (section.sh_name < table.size() && table.c_str() + section.sh_name == name &&
                        (section.sh_flags & SHF_EXECINSTR))
                        found = CodeRange{loadedAt + section.sh_addr, section.sh_size};
                }
            }
        }
    }
    close(file);
    return found;
}

/// The code that `code` names, the program's first.
std::vector<CodeRange> rangesOf(const FirstRunCode& code)
{
    struct Search {
        const FirstRunCode& code;
        std::vector<CodeRange> found;
    } search{code, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* data) {
            auto& search = *static_cast<Search*>(data);
            const std::string_view path = library->dlpi_name ? library->dlpi_name : "";
            // The program comes first, without a name.
            if (search.found.empty() && path.empty() && !search.code.programSection.empty()) {
                if (auto section = programSection(search.code.programSection, library->dlpi_addr))
                    search.found.push_back(*section);
                return 0;
            }
            const std::string_view name = path.substr(path.rfind('/') + 1);
            if (name.empty() || std::ranges::none_of(search.code.libraries,
                                                     [&](const std::string& each) { return name.starts_with(each); }))
                return 0;
            for (int at = 0; at < library->dlpi_phnum; ++at) {
                const ElfW(Phdr)& part = library->dlpi_phdr[at];
                if (part.p_type == PT_LOAD && (part.p_flags & PF_X))
                    search.found.push_back({library->dlpi_addr + part.p_vaddr, part.p_memsz});
            }
            return 0;
        },
        &search);
    return search.found;
}

} // namespace

void prepareCodeWhile(const FirstRunCode& code, const std::function<bool()>& waiting)
{
    if (!waiting())
        return;
    // Code is mapped for reading only: its pages are had as they are in the file.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    constexpr std::size_t step = 64 * 1024;
    for (const CodeRange& range : rangesOf(code)) {
        const std::uintptr_t end = range.start + range.length;
        for (std::uintptr_t at = range.start & ~(page - 1); at < end; at += step) {
            if (!waiting())
                return;
            if (madvise(reinterpret_cast<void*>(at), std::min<std::size_t>(step, end - at), MADV_POPULATE_READ) != 0)
                break;
        }
    }
}

} // namespace quendral
