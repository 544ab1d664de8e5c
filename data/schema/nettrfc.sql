-- nettrfc.mdb: the template of a net folder's in-net traffic list.
-- Conventions (see README.md): every table has an INTEGER PRIMARY KEY; every view lists that
-- key first and is updatable through INSTEAD OF triggers; yes/no fields hold 0 (no) or 1 (yes)
-- and views treat any non-zero value as yes; text fields default to ''.
PRAGMA encoding = 'UTF-8';
BEGIN;

CREATE TABLE "nettraffic" (
    "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "callsignfrom" TEXT DEFAULT '',
    "traffic#" TEXT DEFAULT '',
    "goingto" TEXT DEFAULT '',
    "priority" TEXT DEFAULT '',
    "priority#" TEXT DEFAULT '',
    "station#" TEXT DEFAULT '',
    "passedto" TEXT DEFAULT '',
    "passed" INTEGER DEFAULT 0
);

CREATE VIEW "query1" AS
    SELECT * FROM "nettraffic"
    ORDER BY "ID";
CREATE TRIGGER "query1_insert" INSTEAD OF INSERT ON "query1"
BEGIN
    INSERT INTO "nettraffic" ("ID", "callsignfrom", "traffic#", "goingto", "priority", "priority#", "station#", "passedto", "passed")
    VALUES (NEW."ID", coalesce(NEW."callsignfrom", ''), coalesce(NEW."traffic#", ''), coalesce(NEW."goingto", ''), coalesce(NEW."priority", ''), coalesce(NEW."priority#", ''), coalesce(NEW."station#", ''), coalesce(NEW."passedto", ''), coalesce(NEW."passed", 0));
END;
CREATE TRIGGER "query1_update" INSTEAD OF UPDATE ON "query1"
BEGIN
    UPDATE "nettraffic" SET
        "callsignfrom" = NEW."callsignfrom",
        "traffic#" = NEW."traffic#",
        "goingto" = NEW."goingto",
        "priority" = NEW."priority",
        "priority#" = NEW."priority#",
        "station#" = NEW."station#",
        "passedto" = NEW."passedto",
        "passed" = NEW."passed"
    WHERE "ID" = OLD."ID";
END;
CREATE TRIGGER "query1_delete" INSTEAD OF DELETE ON "query1"
BEGIN
    DELETE FROM "nettraffic" WHERE "ID" = OLD."ID";
END;

COMMIT;
