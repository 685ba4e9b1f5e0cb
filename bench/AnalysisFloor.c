/* The floor under the analysis: what any analyser of MPEG files must ask
 * of the system, and nothing else. For every file: open, fstat, a pread of
 * the first KiB (where the first frame is searched), a pread of the last
 * 128 bytes (where the ID3v1 block is), close. Folders given are walked
 * first, subfolders too, as `mirolta info -r` walks them; the files are then
 * shared out to the threads. It prints one line: how many files it read and
 * a sum of the bytes it got, so that no read can be left out.
 *
 *   AnalysisFloor [-j THREADS] PATH...
 *
 * The benchmark script times `mirolta info` against it on the same folder
 * in the same run (bench/cli-vs-mp3info.sh). */

#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

struct names {
    char** items;
    size_t count, room;
};

static void add(struct names* list, const char* path) {
    if (list->count == list->room) {
        list->room = list->room ? list->room * 2 : 1024;
        list->items = realloc(list->items, list->room * sizeof *list->items);
        if (!list->items) exit(2);
    }
    list->items[list->count] = strdup(path);
    if (!list->items[list->count]) exit(2);
    ++list->count;
}

static void walk(struct names* list, const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir) return;
    struct dirent* e;
    char path[4096];
    while ((e = readdir(dir)) != NULL) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        snprintf(path, sizeof path, "%s/%s", folder, e->d_name);
        if (e->d_type == DT_DIR)
            walk(list, path);
        else if (e->d_type == DT_REG)
            add(list, path);
    }
    closedir(dir);
}

static struct names files;
static atomic_size_t next_file;
static atomic_uint_fast64_t read_files, byte_sum;

static void* reader(void* unused) {
    (void)unused;
    unsigned char head[1024], tail[128];
    uint64_t sum = 0, done = 0;
    for (size_t i; (i = atomic_fetch_add(&next_file, 1)) < files.count;) {
        int fd = open(files.items[i], O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st;
        if (fstat(fd, &st) == 0) {
            ssize_t got = pread(fd, head, sizeof head, 0);
            if (got > 0) sum += head[0] + head[got - 1];
            if (st.st_size >= (off_t)sizeof tail &&
                pread(fd, tail, sizeof tail, st.st_size - (off_t)sizeof tail) > 0)
                sum += tail[0];
            ++done;
        }
        close(fd);
    }
    atomic_fetch_add(&read_files, done);
    atomic_fetch_add(&byte_sum, sum);
    return NULL;
}

int main(int argc, char** argv) {
    int threads = 1, first = 1;
    if (argc > 2 && strcmp(argv[1], "-j") == 0) {
        threads = atoi(argv[2]);
        first = 3;
    }
    if (threads < 1 || first >= argc) {
        fprintf(stderr, "usage: AnalysisFloor [-j THREADS] PATH...\n");
        return 2;
    }
    for (int a = first; a < argc; ++a) {
        struct stat st;
        if (stat(argv[a], &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            walk(&files, argv[a]);
        else
            add(&files, argv[a]);
    }
    if (threads == 1) {
        reader(NULL);
    } else {
        pthread_t* ids = calloc((size_t)threads, sizeof *ids);
        if (!ids) return 2;
        for (int t = 0; t < threads; ++t)
            pthread_create(&ids[t], NULL, reader, NULL);
        for (int t = 0; t < threads; ++t)
            pthread_join(ids[t], NULL);
        free(ids);
    }
    printf("%llu files, sum %llu\n", (unsigned long long)atomic_load(&read_files),
           (unsigned long long)atomic_load(&byte_sum));
    return 0;
}
