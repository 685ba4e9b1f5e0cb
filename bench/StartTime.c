/* How long a command takes from its start to its exit, against another
 * command, for commands of a few milliseconds: each is started RUNS times,
 * in turn (A B A B ...), so that a machine that changes speed meanwhile
 * slows both alike; their output goes to /dev/null. Prints the median
 * wall-clock time of each in microseconds and the ratio A / B of the
 * medians.
 *
 *   StartTime RUNS COMMAND_A... -- COMMAND_B...
 *
 * The benchmark script times `mirolta --version` and `mirolta info FILE`
 * against `mp3info` with it (bench/cli-vs-mp3info.sh). */

#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

static double now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

/* The wall-clock time of one run, or -1 when it did not exit with 0. */
static double run_once(char** argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double start = now_us();
    pid_t child;
    int status = 0;
    const int failed = posix_spawnp(&child, argv[0], &actions, NULL, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0 || waitpid(child, &status, 0) != child) return -1;
    const double took = now_us() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

static int by_value(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* times, int count) {
    qsort(times, (size_t)count, sizeof *times, by_value);
    return count % 2 ? times[count / 2] : (times[count / 2 - 1] + times[count / 2]) / 2;
}

int main(int argc, char** argv) {
    int split = 0;
    for (int i = 2; i < argc; ++i)
        if (strcmp(argv[i], "--") == 0) split = i;
    const int runs = argc > 1 ? atoi(argv[1]) : 0;
    if (runs < 1 || split <= 2 || split == argc - 1) {
        fprintf(stderr, "usage: StartTime RUNS COMMAND_A... -- COMMAND_B...\n");
        return 2;
    }
    argv[split] = NULL;
    char** a = argv + 2;
    char** b = argv + split + 1;
    double* times_a = calloc((size_t)runs, sizeof(double));
    double* times_b = calloc((size_t)runs, sizeof(double));
    if (!times_a || !times_b) return 2;
    /* A few runs first, so that both start from a warm cache. */
    for (int i = 0; i < 3; ++i)
        if (run_once(a) < 0 || run_once(b) < 0) {
            fprintf(stderr, "StartTime: a command failed\n");
            return 1;
        }
    for (int i = 0; i < runs; ++i) {
        times_a[i] = run_once(a);
        times_b[i] = run_once(b);
        if (times_a[i] < 0 || times_b[i] < 0) {
            fprintf(stderr, "StartTime: a command failed\n");
            return 1;
        }
    }
    const double ma = median(times_a, runs), mb = median(times_b, runs);
    printf("%.0f %.0f %.3f\n", ma, mb, ma / mb);
    return 0;
}
