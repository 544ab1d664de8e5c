-- blank.net: the template of a net folder's net.mdb (the check-in log).
-- Conventions (see README.md): every table has an INTEGER PRIMARY KEY; every view lists that
-- key first and is updatable through INSTEAD OF triggers; yes/no fields hold 0 (no) or 1 (yes)
-- and views treat any non-zero value as yes; text fields default to ''.
PRAGMA encoding = 'UTF-8';
BEGIN;

-- recno never comes back once used, even after the last check-in is deleted.
CREATE TABLE "net" (
    "recno" INTEGER PRIMARY KEY AUTOINCREMENT,
    "callsign" TEXT DEFAULT '',
    "name" TEXT DEFAULT '',
    "location" TEXT DEFAULT '',
    "state" TEXT DEFAULT '',
    "logtime" TEXT DEFAULT '',
    "logdate" TEXT DEFAULT (date('now', 'localtime')),
    "emergency" INTEGER DEFAULT 0,
    "priority" INTEGER DEFAULT 0,
    "traffic" INTEGER DEFAULT 0,
    "welfare" INTEGER DEFAULT 0,
    "informal" INTEGER DEFAULT 0,
    "inout" INTEGER DEFAULT 0,
    "out" INTEGER DEFAULT 0,
    "qrp" INTEGER DEFAULT 0,
    "mobile" INTEGER DEFAULT 0,
    "mm" INTEGER DEFAULT 0,
    "comment" TEXT DEFAULT '',
    "hadturn" TEXT DEFAULT '',
    "spare5" TEXT DEFAULT ''
);
-- The already-checked-in hint looks up every keystroke here. A net log made before this index
-- gets it from schema step 1 of the net's databases (src/net/NetDatabases.cpp).
CREATE INDEX "net_callsign" ON "net" ("callsign" COLLATE NOCASE);

CREATE TABLE "shelters" (
    "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "Tactical" TEXT DEFAULT '',
    "location" TEXT DEFAULT '',
    "address1" TEXT DEFAULT '',
    "address2" TEXT DEFAULT '',
    "city" TEXT DEFAULT '',
    "state" TEXT DEFAULT '',
    "zip" TEXT DEFAULT '',
    "phonenumber" TEXT DEFAULT '',
    "emailaddress" TEXT DEFAULT '',
    "ipaddress" TEXT DEFAULT '',
    "showers" TEXT DEFAULT '',
    "food" TEXT DEFAULT '',
    "beds" TEXT DEFAULT '',
    "bednumbers" TEXT DEFAULT '',
    "lat" TEXT DEFAULT '',
    "lon" TEXT DEFAULT '',
    "height" TEXT DEFAULT '',
    "phone" INTEGER DEFAULT 0,
    "internet" INTEGER DEFAULT 0,
    "emergencypower" INTEGER DEFAULT 0,
    "vhf" INTEGER DEFAULT 0,
    "uhf" INTEGER DEFAULT 0,
    "hf" INTEGER DEFAULT 0,
    "sixmeters" INTEGER DEFAULT 0,
    "twotwent" INTEGER DEFAULT 0,
    "sixtymeters" INTEGER DEFAULT 0,
    "psk31" INTEGER DEFAULT 0,
    "packet" INTEGER DEFAULT 0
);

CREATE VIEW "qry:net" AS
    SELECT * FROM "net"
    ORDER BY "recno";
CREATE TRIGGER "qry_net_insert" INSTEAD OF INSERT ON "qry:net"
BEGIN
    INSERT INTO "net" ("recno", "callsign", "name", "location", "state", "logtime", "logdate", "emergency", "priority", "traffic", "welfare", "informal", "inout", "out", "qrp", "mobile", "mm", "comment", "hadturn", "spare5")
    VALUES (NEW."recno", coalesce(NEW."callsign", ''), coalesce(NEW."name", ''), coalesce(NEW."location", ''), coalesce(NEW."state", ''), coalesce(NEW."logtime", ''), coalesce(NEW."logdate", date('now', 'localtime')), coalesce(NEW."emergency", 0), coalesce(NEW."priority", 0), coalesce(NEW."traffic", 0), coalesce(NEW."welfare", 0), coalesce(NEW."informal", 0), coalesce(NEW."inout", 0), coalesce(NEW."out", 0), coalesce(NEW."qrp", 0), coalesce(NEW."mobile", 0), coalesce(NEW."mm", 0), coalesce(NEW."comment", ''), coalesce(NEW."hadturn", ''), coalesce(NEW."spare5", ''));
END;
CREATE TRIGGER "qry_net_update" INSTEAD OF UPDATE ON "qry:net"
BEGIN
    UPDATE "net" SET
        "callsign" = NEW."callsign",
        "name" = NEW."name",
        "location" = NEW."location",
        "state" = NEW."state",
        "logtime" = NEW."logtime",
        "logdate" = NEW."logdate",
        "emergency" = NEW."emergency",
        "priority" = NEW."priority",
        "traffic" = NEW."traffic",
        "welfare" = NEW."welfare",
        "informal" = NEW."informal",
        "inout" = NEW."inout",
        "out" = NEW."out",
        "qrp" = NEW."qrp",
        "mobile" = NEW."mobile",
        "mm" = NEW."mm",
        "comment" = NEW."comment",
        "hadturn" = NEW."hadturn",
        "spare5" = NEW."spare5"
    WHERE "recno" = OLD."recno";
END;
CREATE TRIGGER "qry_net_delete" INSTEAD OF DELETE ON "qry:net"
BEGIN
    DELETE FROM "net" WHERE "recno" = OLD."recno";
END;

COMMIT;
PRAGMA user_version = 1;
