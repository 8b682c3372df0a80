#!/usr/bin/env bash
# A CUPS scheduler of its own for tests: configuration, spool, logs and socket in one
# folder, nothing shared with a system CUPS. Queues print through the cups-pdf backend
# into DIR/pdf/QUEUE/ (cups-pdf reads its settings only from /etc/cups, so each queue
# gets a settings file there named after the folder, removed again by "stop").
#
#   cups-test-server.sh start DIR        start cupsd in the background; prints CUPS_SERVER=...
#   cups-test-server.sh run DIR          the same in the foreground (exec), for a parent that
#                                        stops it by its process id
#   cups-test-server.sh add-queue DIR NAME [pdf|null] [PPD]
#                                        a queue printing into DIR/pdf/NAME (pdf, the default)
#                                        or nowhere (null); the first queue is the default
#   cups-test-server.sh stop DIR         stop the scheduler started by "start", remove the
#                                        queues' settings and DIR
#
# Clients find the scheduler with CUPS_SERVER=DIR/cups.sock. Needs cupsd and lpadmin;
# pdf queues need the cups-pdf backend and a scheduler running as root (the backend
# only runs as root).
set -euo pipefail

usage() { sed -n '2,21p' "$0" >&2; exit 2; }
[ $# -ge 2 ] || usage
cmd=$1
dir=$(mkdir -p "$2" && cd "$2" && pwd)
sock=$dir/cups.sock
tag=quillet-$(basename "$dir" | tr -c 'A-Za-z0-9_\n-' '_')
cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
lpadmin=$(command -v lpadmin || echo /usr/sbin/lpadmin)
ppd_default=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
backend=/usr/lib/cups/backend/cups-pdf

configure() {
  [ -x "$cupsd" ] || { echo "cupsd is not installed" >&2; exit 3; }
  mkdir -p "$dir"/{spool,cache,state,log,tmp,pdf,cups-pdf-spool}
  # Filters run as the scheduler's user "lp": they need the temporary folders.
  chmod 1777 "$dir/tmp" "$dir/pdf" "$dir/cups-pdf-spool"
  chmod 755 "$dir"
  cat >"$dir/cupsd.conf" <<EOF
Listen $sock
LogLevel warn
Browsing Off
WebInterface No
DefaultAuthType None
MaxJobs 0
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
  cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
FileDevice Yes
EOF
  rm -f "$sock"
}

wait_socket() {
  for _ in $(seq 1 100); do
    [ -S "$sock" ] && return 0
    sleep 0.05
  done
  echo "cupsd did not open $sock" >&2
  return 1
}

case $cmd in
  start)
    configure
    "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >>"$dir/log/cupsd.out" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    wait_socket
    echo "CUPS_SERVER=$sock"
    ;;
  run)
    configure
    exec "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf"
    ;;
  add-queue)
    [ $# -ge 3 ] || usage
    name=$3
    kind=${4:-pdf}
    ppd=${5:-$ppd_default}
    export CUPS_SERVER=$sock
    args=(-p "$name" -E)
    if [ "$kind" = pdf ]; then
      [ -x "$backend" ] || { echo "the cups-pdf backend is not installed" >&2; exit 3; }
      [ "$(id -u)" = 0 ] || { echo "the cups-pdf backend runs only under a scheduler started as root" >&2; exit 3; }
      conf=/etc/cups/cups-pdf-$tag-$name.conf
      mkdir -p "$dir/pdf/$name"
      chmod 1777 "$dir/pdf/$name"
      { echo "Out $dir/pdf/$name"; echo "Spool $dir/cups-pdf-spool"; echo "Label 1"; echo "Grp root"; } >"$conf" ||
        { echo "cannot write $conf (cups-pdf reads its settings only from /etc/cups)" >&2; exit 3; }
      echo "$conf" >>"$dir/cups-pdf-configs"
      args+=(-v "cups-pdf:/$tag-$name")
    else
      args+=(-v "file:///dev/null")
    fi
    [ -f "$ppd" ] && args+=(-P "$ppd")
    "$lpadmin" "${args[@]}" 2> >(grep -v 'deprecated' >&2)
    if [ ! -f "$dir/queues" ]; then "$lpadmin" -d "$name"; fi
    echo "$name" >>"$dir/queues"
    ;;
  stop)
    if [ -f "$dir/cupsd.pid" ]; then
      pid=$(cat "$dir/cupsd.pid")
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    if [ -f "$dir/cups-pdf-configs" ]; then
      while IFS= read -r conf; do rm -f "$conf"; done <"$dir/cups-pdf-configs"
    fi
    rm -rf "$dir"
    ;;
  *) usage ;;
esac
