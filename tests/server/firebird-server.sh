#!/usr/bin/env bash
# A private Firebird server on loopback for the server-mode tests: its own port, configuration, security
# database and lock folder, so it never touches a server of the machine.
#   firebird-server.sh start DIR PORT   -> prints nothing; DIR/server.pid holds the process id
#   firebird-server.sh relaunch DIR     -> the same server started again
#   firebird-server.sh stop DIR
set -euo pipefail
cmd=${1:?start|stop}; dir=${2:?folder}
sysroot=/usr/lib/x86_64-linux-gnu/firebird/3.0

stop() {
    [ -f "$dir/server.pid" ] || return 0
    pid=$(cat "$dir/server.pid")
    kill "$pid" 2>/dev/null || true
    # A server asked to stop sometimes hangs: wait a bounded time, then kill it.
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$dir/server.pid"
}

launch() {
    if (exec 3<>/dev/tcp/127.0.0.1/"$(cat "$dir/port")") 2>/dev/null; then
        echo "a porta $(cat "$dir/port") já está em uso: escolha outra em SAUDE_FB_SERVER_PORT" >&2
        return 1
    fi
    export FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp
    /usr/sbin/firebird >> "$dir/server.log" 2>&1 &
    echo $! > "$dir/server.pid"
    for _ in $(seq 1 100); do
        kill -0 "$(cat "$dir/server.pid")" 2>/dev/null || break
        (exec 3<>/dev/tcp/127.0.0.1/"$(cat "$dir/port")") 2>/dev/null && return 0
        sleep 0.1
    done
    echo "servidor Firebird de teste não respondeu na porta $(cat "$dir/port")" >&2
    cat "$dir/server.log" >&2
    return 1
}

if [ "$cmd" = stop ]; then stop; exit 0; fi
# relaunch: the same server again (after a test stopped it under an open connection).
if [ "$cmd" = relaunch ]; then stop; launch; exit $?; fi

port=${3:?port}
stop
rm -rf "$dir"; mkdir -p "$dir/intl" "$dir/lock" "$dir/tmp"
dir=$(cd "$dir" && pwd)
ln -s "$sysroot/plugins" "$dir/plugins"
ln -s "$sysroot/lib" "$dir/lib"
cp "$sysroot/firebird.msg" "$dir/"
cp "$sysroot/plugins.conf" "$dir/"
: > "$dir/databases.conf"
# A link leaves WIN1252 "not installed": the character-set library must be a real copy.
cp "$sysroot/intl/libfbintl.so" "$dir/intl/"
cp "$(readlink -f "$sysroot/intl/fbintl.conf")" "$dir/intl/fbintl.conf"
cat > "$dir/firebird.conf" <<CONF
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $port
SecurityDatabase = $dir/security3.fdb
AuthServer = Srp, Legacy_Auth
AuthClient = Srp, Legacy_Auth
UserManager = Srp
WireCrypt = Enabled
ServerMode = Super
CONF
export FIREBIRD=$dir FIREBIRD_LOCK=$dir/lock FIREBIRD_TMP=$dir/tmp
echo "CREATE DATABASE '$dir/security3.fdb';" | isql-fb -q -user SYSDBA >/dev/null
isql-fb -q -user SYSDBA "$dir/security3.fdb" -i /usr/share/firebird/3.0/security.sql >/dev/null
isql-fb -q -user SYSDBA "$dir/security3.fdb" >/dev/null <<SQL
CREATE USER SYSDBA PASSWORD 'masterkey' USING PLUGIN Srp;
CREATE USER WJPLRIF1 PASSWORD 'qvor' USING PLUGIN Srp;
GRANT CREATE DATABASE TO USER WJPLRIF1;
COMMIT;
SQL
echo "$port" > "$dir/port"
launch
