#!/bin/sh
# Checks that the window's folders (app/, editor/, report/, widgets/) use no
# POSIX-only header or call, so that they build on Windows with Qt as they
# are. Platform calls belong in protocol/socket_platform.* and res/.
# Prints each offending line and fails if there is one.
#   scripts/check-portable.sh
set -eu
cd "$(dirname "$0")/.."
headers='unistd\.h|sys/[a-z_]+\.h|arpa/|netinet/|net/if\.h|netdb\.h|poll\.h|fcntl\.h|termios\.h|pthread\.h|dirent\.h|dlfcn\.h|ifaddrs\.h|iconv\.h|signal\.h|syslog\.h|pwd\.h|grp\.h'
calls='getpid|getppid|getuid|fork|execv[pe]*|waitpid|mkstemp|mkdtemp|isatty|fcntl|ioctl|sigaction|sigwait|pthread_[a-z_]+|usleep|nanosleep|localtime_r|gmtime_r|strerror_r|realpath|setenv|unsetenv|pipe|dup2|readlink|getifaddrs|inet_aton|inet_ntoa'
found=$(grep -rnE "#[[:space:]]*include[[:space:]]*<($headers)|(^|[^A-Za-z0-9_.>:])(::)?($calls)[[:space:]]*\(" \
    app editor report widgets --include='*.h' --include='*.cpp' | grep -v '^report/core/' || true)
if [ -n "$found" ]; then
    echo "POSIX-only headers or calls in the window's folders:" >&2
    echo "$found" >&2
    exit 1
fi
