// quendral-xls: reads one sheet of an Excel 97-2003 workbook for the program that started it, and writes its cells to
// standard output. The library that reads the format trusts the file's own counts and offsets, so a damaged workbook
// from another system can make it crash, overrun its memory or loop: here that costs only this process, and the
// program refuses the workbook.
//
//     quendral-xls PATH SHEET
//
// The answer, in bytes, each line ending in a line feed:
//
//     quendral-xls 1
//     sheet ROWS COLUMNS          or  refused open | sheet | read CODE
//     cell ROW COLUMN KIND SIZE   for each cell that holds something, followed by SIZE bytes and a line feed;
//                                 KIND is i (a whole number), d (a number, as printed with 17 digits) or t (UTF-8 text)
//     end

#include <freexl.h>

#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// In the sanitizers' builds: the library's leaks on a damaged file are no fault of ours, and memory is capped here
// since the address space cannot be.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0:hard_rss_limit_mb=1024:allocator_may_return_null=1";
}
#define QUENDRAL_XLS_SANITIZED 1
#endif
#endif

namespace {

void limit(int resource, rlim_t most)
{
    const rlimit value{most, most};
    setrlimit(resource, &value);
}

[[noreturn]] void refuse(const char* stage, int code)
{
    std::printf("refused %s %d\n", stage, code);
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}

void check(int result)
{
    if (result != FREEXL_OK)
        refuse("read", result);
}

void writeCell(unsigned int row, unsigned short column, char kind, const char* bytes, size_t size)
{
    std::printf("cell %u %u %c %zu\n", row, static_cast<unsigned int>(column), kind, size);
    std::fwrite(bytes, 1, size, stdout);
    std::fputc('\n', stdout);
}

void writeCell(unsigned int row, unsigned short column, const FreeXL_CellValue& cell)
{
    char number[64];
    switch (cell.type) {
    case FREEXL_CELL_INT:
        writeCell(row, column, 'i', number, std::snprintf(number, sizeof number, "%d", cell.value.int_value));
        break;
    case FREEXL_CELL_DOUBLE:
        writeCell(row, column, 'd', number, std::snprintf(number, sizeof number, "%.17g", cell.value.double_value));
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        if (cell.value.text_value)
            writeCell(row, column, 't', cell.value.text_value, std::strlen(cell.value.text_value));
        break;
    default: break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Nothing outlives the program that asked, nor leaves a core behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1 || argc != 3)
        return EXIT_FAILURE;
    limit(RLIMIT_CORE, 0);
    limit(RLIMIT_CPU, 60);
#ifndef QUENDRAL_XLS_SANITIZED
    limit(RLIMIT_AS, rlim_t(2) << 30);
#endif

    std::printf("quendral-xls 1\n");
    const void* book = nullptr;
    if (freexl_open(argv[1], &book) != FREEXL_OK)
        refuse("open", 0);
    unsigned int sheets = 0;
    check(freexl_get_info(book, FREEXL_BIFF_SHEET_COUNT, &sheets));
    bool found = false;
    for (unsigned int index = 0; index < sheets && index <= 0xFFFF && !found; ++index) {
        const char* name = nullptr;
        check(freexl_get_worksheet_name(book, static_cast<unsigned short>(index), &name));
        if (name && std::strcmp(name, argv[2]) == 0) {
            check(freexl_select_active_worksheet(book, static_cast<unsigned short>(index)));
            found = true;
        }
    }
    if (!found)
        refuse("sheet", 0);

    unsigned int rows = 0;
    unsigned short columns = 0;
    check(freexl_worksheet_dimensions(book, &rows, &columns));
    std::printf("sheet %u %u\n", rows, static_cast<unsigned int>(columns));
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            check(freexl_get_cell_value(book, row, column, &cell));
            writeCell(row, column, cell);
        }
    }
    std::printf("end\n");
    std::fflush(stdout);
    // The workbook is not closed: the process ends, and a damaged one could still fault while it is taken apart.
    std::_Exit(EXIT_SUCCESS);
}
