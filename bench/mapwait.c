/* Starts a program and prints the milliseconds until a top-level window whose
 * title contains the given text is mapped on the X display, then the
 * program's resident memory (kB), and ends the program. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

static int title_matches(Display *d, Window w, const char *want) {
  char *name = NULL;
  int ok = 0;
  if (XFetchName(d, w, &name) && name) {
    ok = strstr(name, want) != NULL;
    XFree(name);
  }
  if (!ok) {
    XTextProperty prop;
    Atom net = XInternAtom(d, "_NET_WM_NAME", False);
    if (XGetTextProperty(d, w, &prop, net) && prop.value) {
      ok = strstr((const char *)prop.value, want) != NULL;
      XFree(prop.value);
    }
  }
  return ok;
}

/* True when a viewable window with a matching title sits anywhere below w:
 * toolkits may nest the titled window inside their own top-level. */
static int find_viewable(Display *d, Window w, const char *want, int depth) {
  XWindowAttributes attr;
  if (XGetWindowAttributes(d, w, &attr) && attr.map_state == IsViewable && title_matches(d, w, want))
    return 1;
  if (depth > 4)
    return 0;
  Window root_ret, parent_ret, *children = NULL;
  unsigned int n = 0;
  int found = 0;
  if (XQueryTree(d, w, &root_ret, &parent_ret, &children, &n)) {
    for (unsigned int i = 0; i < n && !found; ++i)
      found = find_viewable(d, children[i], want, depth + 1);
    if (children)
      XFree(children);
  }
  return found;
}

static long rss_kb(pid_t pid) {
  char path[64], line[256];
  long kb = -1;
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE *f = fopen(path, "r");
  if (!f)
    return -1;
  while (fgets(line, sizeof line, f))
    if (sscanf(line, "VmRSS: %ld", &kb) == 1)
      break;
  fclose(f);
  return kb;
}

/* Windows come and go while the tree is walked: ignore requests on vanished ones. */
static int ignore_x_errors(Display *d, XErrorEvent *e) {
  (void)d;
  (void)e;
  return 0;
}

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: mapwait TITLE-TEXT PROGRAM [ARG...]\n");
    return 2;
  }
  Display *d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "no display\n");
    return 2;
  }
  XSetErrorHandler(ignore_x_errors);
  Window root = DefaultRootWindow(d);
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
  double t0 = now_ms();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  /* Wait on the X connection rather than polling it: round trips from this
   * watcher would otherwise keep the X server busy while the program under
   * test needs it. Every new window is watched for its own children and for
   * title changes, so a titled window is seen whenever and wherever it maps. */
  double mapped = -1, last_walk = t0;
  while (mapped < 0 && now_ms() - t0 < 60000) {
    while (mapped < 0 && XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      Window w = None;
      if (e.type == CreateNotify)
        XSelectInput(d, e.xcreatewindow.window, SubstructureNotifyMask | PropertyChangeMask);
      else if (e.type == MapNotify)
        w = e.xmap.window;
      else if (e.type == PropertyNotify)
        w = e.xproperty.window;
      if (w != None && find_viewable(d, w, argv[1], 0))
        mapped = now_ms() - t0;
    }
    if (mapped >= 0)
      break;
    struct pollfd pfd = {ConnectionNumber(d), POLLIN, 0};
    poll(&pfd, 1, 50);
    /* Rarely, a window can be created and get children before it is watched:
     * a slow walk of the whole tree still finds it. */
    if (now_ms() - last_walk > 250) {
      last_walk = now_ms();
      if (find_viewable(d, root, argv[1], 0))
        mapped = now_ms() - t0;
    }
  }
  usleep(700000); /* let it settle before reading its memory */
  long kb = rss_kb(pid);
  kill(pid, SIGTERM);
  usleep(200000);
  kill(pid, SIGKILL);
  waitpid(pid, NULL, 0);
  printf("%.1f %ld\n", mapped, kb);
  return mapped < 0 ? 1 : 0;
}
