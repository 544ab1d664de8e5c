-- callmast.mdb: the master call-sign database.
-- Conventions (see README.md): every table has an INTEGER PRIMARY KEY; every view lists that
-- key first and is updatable through INSTEAD OF triggers; yes/no fields hold 0 (no) or 1 (yes)
-- and views treat any non-zero value as yes; text fields default to ''.
PRAGMA encoding = 'UTF-8';
BEGIN;

CREATE TABLE "Callmast" (
    "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "callsign" TEXT DEFAULT '',
    "fname" TEXT DEFAULT '',
    "location" TEXT DEFAULT '',
    "state" TEXT DEFAULT '',
    "comments" TEXT DEFAULT '',
    "vhf" TEXT DEFAULT '',
    "uhf" TEXT DEFAULT '',
    "hf" TEXT DEFAULT '',
    "sixmeters" TEXT DEFAULT '',
    "twotwenty" TEXT DEFAULT '',
    "sixtymeters" TEXT DEFAULT '',
    "aprs" TEXT DEFAULT '',
    "packet" TEXT DEFAULT '',
    "psk31" TEXT DEFAULT '',
    "internet" TEXT DEFAULT '',
    "emailaddress" TEXT DEFAULT '',
    "landline" TEXT DEFAULT '',
    "landlinenumber" TEXT DEFAULT '',
    "cellphone" TEXT DEFAULT '',
    "cellphonenumber" TEXT DEFAULT '',
    "pager" TEXT DEFAULT '',
    "pagernumber" TEXT DEFAULT '',
    "portable" TEXT DEFAULT '',
    "mobile" TEXT DEFAULT '',
    "base" TEXT DEFAULT ''
);
-- Look-ups by call sign ignore case, and the call-sign views read in this index's order.
CREATE INDEX "Callmast_callsign" ON "Callmast" ("callsign" COLLATE NOCASE);
-- The name, location and state views read in these indexes' order, so none sorts on opening.
-- A database made before them gets them from schema step 1 of the master call-sign store.
CREATE INDEX "Callmast_fname" ON "Callmast" ("fname" COLLATE NOCASE);
CREATE INDEX "Callmast_location" ON "Callmast" ("location" COLLATE NOCASE);
CREATE INDEX "Callmast_state" ON "Callmast" ("state" COLLATE NOCASE);
-- Licence class, grant, expiry and ZIP code of the call signs imported from the FCC's licence
-- files, one row a call sign (stored upper-cased). Schema step 2 adds it to an earlier database.
CREATE TABLE "CallmastLicence" (
    "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
    "callsign" TEXT NOT NULL UNIQUE,
    "operatorclass" TEXT DEFAULT '',
    "granted" TEXT DEFAULT '',
    "expires" TEXT DEFAULT '',
    "zip" TEXT DEFAULT ''
);
PRAGMA user_version = 2;

CREATE VIEW "qry:callsign:ascending" AS
    SELECT * FROM "Callmast"
    ORDER BY "callsign" COLLATE NOCASE ASC, "ID" ASC;
CREATE TRIGGER "qry_callsign_ascending_insert" INSTEAD OF INSERT ON "qry:callsign:ascending"
BEGIN
    INSERT INTO "Callmast" ("ID", "callsign", "fname", "location", "state", "comments", "vhf", "uhf", "hf", "sixmeters", "twotwenty", "sixtymeters", "aprs", "packet", "psk31", "internet", "emailaddress", "landline", "landlinenumber", "cellphone", "cellphonenumber", "pager", "pagernumber", "portable", "mobile", "base")
    VALUES (NEW."ID", coalesce(NEW."callsign", ''), coalesce(NEW."fname", ''), coalesce(NEW."location", ''), coalesce(NEW."state", ''), coalesce(NEW."comments", ''), coalesce(NEW."vhf", ''), coalesce(NEW."uhf", ''), coalesce(NEW."hf", ''), coalesce(NEW."sixmeters", ''), coalesce(NEW."twotwenty", ''), coalesce(NEW."sixtymeters", ''), coalesce(NEW."aprs", ''), coalesce(NEW."packet", ''), coalesce(NEW."psk31", ''), coalesce(NEW."internet", ''), coalesce(NEW."emailaddress", ''), coalesce(NEW."landline", ''), coalesce(NEW."landlinenumber", ''), coalesce(NEW."cellphone", ''), coalesce(NEW."cellphonenumber", ''), coalesce(NEW."pager", ''), coalesce(NEW."pagernumber", ''), coalesce(NEW."portable", ''), coalesce(NEW."mobile", ''), coalesce(NEW."base", ''));
END;
CREATE TRIGGER "qry_callsign_ascending_update" INSTEAD OF UPDATE ON "qry:callsign:ascending"
BEGIN
    UPDATE "Callmast" SET
        "callsign" = NEW."callsign",
        "fname" = NEW."fname",
        "location" = NEW."location",
        "state" = NEW."state",
        "comments" = NEW."comments",
        "vhf" = NEW."vhf",
        "uhf" = NEW."uhf",
        "hf" = NEW."hf",
        "sixmeters" = NEW."sixmeters",
        "twotwenty" = NEW."twotwenty",
        "sixtymeters" = NEW."sixtymeters",
        "aprs" = NEW."aprs",
        "packet" = NEW."packet",
        "psk31" = NEW."psk31",
        "internet" = NEW."internet",
        "emailaddress" = NEW."emailaddress",
        "landline" = NEW."landline",
        "landlinenumber" = NEW."landlinenumber",
        "cellphone" = NEW."cellphone",
        "cellphonenumber" = NEW."cellphonenumber",
        "pager" = NEW."pager",
        "pagernumber" = NEW."pagernumber",
        "portable" = NEW."portable",
        "mobile" = NEW."mobile",
        "base" = NEW."base"
    WHERE "ID" = OLD."ID";
END;
CREATE TRIGGER "qry_callsign_ascending_delete" INSTEAD OF DELETE ON "qry:callsign:ascending"
BEGIN
    DELETE FROM "Callmast" WHERE "ID" = OLD."ID";
END;

CREATE VIEW "qry:callsign:descending" AS
    SELECT * FROM "Callmast"
    ORDER BY "callsign" COLLATE NOCASE DESC, "ID" DESC;
CREATE TRIGGER "qry_callsign_descending_insert" INSTEAD OF INSERT ON "qry:callsign:descending"
BEGIN
    INSERT INTO "Callmast" ("ID", "callsign", "fname", "location", "state", "comments", "vhf", "uhf", "hf", "sixmeters", "twotwenty", "sixtymeters", "aprs", "packet", "psk31", "internet", "emailaddress", "landline", "landlinenumber", "cellphone", "cellphonenumber", "pager", "pagernumber", "portable", "mobile", "base")
    VALUES (NEW."ID", coalesce(NEW."callsign", ''), coalesce(NEW."fname", ''), coalesce(NEW."location", ''), coalesce(NEW."state", ''), coalesce(NEW."comments", ''), coalesce(NEW."vhf", ''), coalesce(NEW."uhf", ''), coalesce(NEW."hf", ''), coalesce(NEW."sixmeters", ''), coalesce(NEW."twotwenty", ''), coalesce(NEW."sixtymeters", ''), coalesce(NEW."aprs", ''), coalesce(NEW."packet", ''), coalesce(NEW."psk31", ''), coalesce(NEW."internet", ''), coalesce(NEW."emailaddress", ''), coalesce(NEW."landline", ''), coalesce(NEW."landlinenumber", ''), coalesce(NEW."cellphone", ''), coalesce(NEW."cellphonenumber", ''), coalesce(NEW."pager", ''), coalesce(NEW."pagernumber", ''), coalesce(NEW."portable", ''), coalesce(NEW."mobile", ''), coalesce(NEW."base", ''));
END;
CREATE TRIGGER "qry_callsign_descending_update" INSTEAD OF UPDATE ON "qry:callsign:descending"
BEGIN
    UPDATE "Callmast" SET
        "callsign" = NEW."callsign",
        "fname" = NEW."fname",
        "location" = NEW."location",
        "state" = NEW."state",
        "comments" = NEW."comments",
        "vhf" = NEW."vhf",
        "uhf" = NEW."uhf",
        "hf" = NEW."hf",
        "sixmeters" = NEW."sixmeters",
        "twotwenty" = NEW."twotwenty",
        "sixtymeters" = NEW."sixtymeters",
        "aprs" = NEW."aprs",
        "packet" = NEW."packet",
        "psk31" = NEW."psk31",
        "internet" = NEW."internet",
        "emailaddress" = NEW."emailaddress",
        "landline" = NEW."landline",
        "landlinenumber" = NEW."landlinenumber",
        "cellphone" = NEW."cellphone",
        "cellphonenumber" = NEW."cellphonenumber",
        "pager" = NEW."pager",
        "pagernumber" = NEW."pagernumber",
        "portable" = NEW."portable",
        "mobile" = NEW."mobile",
        "base" = NEW."base"
    WHERE "ID" = OLD."ID";
END;
CREATE TRIGGER "qry_callsign_descending_delete" INSTEAD OF DELETE ON "qry:callsign:descending"
BEGIN
    DELETE FROM "Callmast" WHERE "ID" = OLD."ID";
END;

CREATE VIEW "qry:fname:ascending" AS
    SELECT * FROM "Callmast"
    ORDER BY "fname" COLLATE NOCASE ASC, "ID" ASC;
CREATE TRIGGER "qry_fname_ascending_insert" INSTEAD OF INSERT ON "qry:fname:ascending"
BEGIN
    INSERT INTO "Callmast" ("ID", "callsign", "fname", "location", "state", "comments", "vhf", "uhf", "hf", "sixmeters", "twotwenty", "sixtymeters", "aprs", "packet", "psk31", "internet", "emailaddress", "landline", "landlinenumber", "cellphone", "cellphonenumber", "pager", "pagernumber", "portable", "mobile", "base")
    VALUES (NEW."ID", coalesce(NEW."callsign", ''), coalesce(NEW."fname", ''), coalesce(NEW."location", ''), coalesce(NEW."state", ''), coalesce(NEW."comments", ''), coalesce(NEW."vhf", ''), coalesce(NEW."uhf", ''), coalesce(NEW."hf", ''), coalesce(NEW."sixmeters", ''), coalesce(NEW."twotwenty", ''), coalesce(NEW."sixtymeters", ''), coalesce(NEW."aprs", ''), coalesce(NEW."packet", ''), coalesce(NEW."psk31", ''), coalesce(NEW."internet", ''), coalesce(NEW."emailaddress", ''), coalesce(NEW."landline", ''), coalesce(NEW."landlinenumber", ''), coalesce(NEW."cellphone", ''), coalesce(NEW."cellphonenumber", ''), coalesce(NEW."pager", ''), coalesce(NEW."pagernumber", ''), coalesce(NEW."portable", ''), coalesce(NEW."mobile", ''), coalesce(NEW."base", ''));
END;
CREATE TRIGGER "qry_fname_ascending_update" INSTEAD OF UPDATE ON "qry:fname:ascending"
BEGIN
    UPDATE "Callmast" SET
        "callsign" = NEW."callsign",
        "fname" = NEW."fname",
        "location" = NEW."location",
        "state" = NEW."state",
        "comments" = NEW."comments",
        "vhf" = NEW."vhf",
        "uhf" = NEW."uhf",
        "hf" = NEW."hf",
        "sixmeters" = NEW."sixmeters",
        "twotwenty" = NEW."twotwenty",
        "sixtymeters" = NEW."sixtymeters",
        "aprs" = NEW."aprs",
        "packet" = NEW."packet",
        "psk31" = NEW."psk31",
        "internet" = NEW."internet",
        "emailaddress" = NEW."emailaddress",
        "landline" = NEW."landline",
        "landlinenumber" = NEW."landlinenumber",
        "cellphone" = NEW."cellphone",
        "cellphonenumber" = NEW."cellphonenumber",
        "pager" = NEW."pager",
        "pagernumber" = NEW."pagernumber",
        "portable" = NEW."portable",
        "mobile" = NEW."mobile",
        "base" = NEW."base"
    WHERE "ID" = OLD."ID";
END;
CREATE TRIGGER "qry_fname_ascending_delete" INSTEAD OF DELETE ON "qry:fname:ascending"
BEGIN
    DELETE FROM "Callmast" WHERE "ID" = OLD."ID";
END;

CREATE VIEW "qry:fname:descending" AS
    SELECT * FROM "Callmast"
    ORDER BY "fname" COLLATE NOCASE DESC, "ID" DESC;
CREATE TRIGGER "qry_fname_descending_insert" INSTEAD OF INSERT ON "qry:fname:descending"
BEGIN
    INSERT INTO "Callmast" ("ID", "callsign", "fname", "location", "state", "comments", "vhf", "uhf", "hf", "sixmeters", "twotwenty", "sixtymeters", "aprs", "packet", "psk31", "internet", "emailaddress", "landline", "landlinenumber", "cellphone", "cellphonenumber", "pager", "pagernumber", "portable", "mobile", "base")
    VALUES (NEW."ID", coalesce(NEW."callsign", ''), coalesce(NEW."fname", ''), coalesce(NEW."location", ''), coalesce(NEW."state", ''), coalesce(NEW."comments", ''), coalesce(NEW."vhf", ''), coalesce(NEW."uhf", ''), coalesce(NEW."hf", ''), coalesce(NEW."sixmeters", ''), coalesce(NEW."twotwenty", ''), coalesce(NEW."sixtymeters", ''), coalesce(NEW."aprs", ''), coalesce(NEW."packet", ''), coalesce(NEW."psk31", ''), coalesce(NEW."internet", ''), coalesce(NEW."emailaddress", ''), coalesce(NEW."landline", ''), coalesce(NEW."landlinenumber", ''), coalesce(NEW."cellphone", ''), coalesce(NEW."cellphonenumber", ''), coalesce(NEW."pager", ''), coalesce(NEW."pagernumber", ''), coalesce(NEW."portable", ''), coalesce(NEW."mobile", ''), coalesce(NEW."base", ''));
END;
CREATE TRIGGER "qry_fname_descending_update" INSTEAD OF UPDATE ON "qry:fname:descending"
BEGIN
    UPDATE "Callmast" SET
        "callsign" = NEW."callsign",
        "fname" = NEW."fname",
        "location" = NEW."location",
        "state" = NEW."state",
        "comments" = NEW."comments",
        "vhf" = NEW."vhf",
        "uhf" = NEW."uhf",
        "hf" = NEW."hf",
        "sixmeters" = NEW."sixmeters",
        "twotwenty" = NEW."twotwenty",
        "sixtymeters" = NEW."sixtymeters",
        "aprs" = NEW."aprs",
        "packet" = NEW."packet",
        "psk31" = NEW."psk31",
        "internet" = NEW."internet",
        "emailaddress" = NEW."emailaddress",
        "landline" = NEW."landline",
        "landlinenumber" = NEW."landlinenumber",
        "cellphone" = NEW."cellphone",
        "cellphonenumber" = NEW."cellphonenumber",
        "pager" = NEW."pager",
        "pagernumber" = NEW."pagernumber",
        "portable" = NEW."portable",
        "mobile" = NEW."mobile",
        "base" = NEW."base"
    WHERE "ID" = OLD."ID";
END;
CREATE TRIGGER "qry_fname_descending_delete" INSTEAD OF DELETE ON "qry:fname:descending"
BEGIN
    DELETE FROM "Callmast" WHERE "ID" = OLD."ID";
END;

CREATE VIEW "qry:location:ascending" AS
    SELECT * FROM "Callmast"
    ORDER BY "location" COLLATE NOCASE ASC, "ID" ASC;
CREATE TRIGGER "qry_location_ascending_insert" INSTEAD OF INSERT ON "qry:location:ascending"
BEGIN
    INSERT INTO "Callmast" ("ID", "callsign", "fname", "location", "state", "comments", "vhf", "uhf", "hf", "sixmeters", "twotwenty", "sixtymeters", "aprs", "packet", "psk31", "internet", "emailaddress", "landline", "landlinenumber", "cellphone", "cellphonenumber", "pager", "pagernumber", "portable", "mobile", "base")
    VALUES (NEW."ID", coalesce(NEW."callsign", ''), coalesce(NEW."fname", ''), coalesce(NEW."location", ''), coalesce(NEW."state", ''), coalesce(NEW."comments", ''), coalesce(NEW."vhf", ''), coalesce(NEW."uhf", ''), coalesce(NEW."hf", ''), coalesce(NEW."sixmeters", ''), coalesce(NEW."twotwenty", ''), coalesce(NEW."sixtymeters", ''), coalesce(NEW."aprs", ''), coalesce(NEW."packet", ''), coalesce(NEW."psk31", ''), coalesce(NEW."internet", ''), coalesce(NEW."emailaddress", ''), coalesce(NEW."landline", ''), coalesce(NEW."landlinenumber", ''), coalesce(NEW."cellphone", ''), coalesce(NEW."cellphonenumber", ''), coalesce(NEW."pager", ''), coalesce(NEW."pagernumber", ''), coalesce(NEW."portable", ''), coalesce(NEW."mobile", ''), coalesce(NEW."base", ''));
END;
CREATE TRIGGER "qry_location_ascending_update" INSTEAD OF UPDATE ON "qry:location:ascending"
BEGIN
    UPDATE "Callmast" SET
        "callsign" = NEW."callsign",
        "fname" = NEW."fname",
        "location" = NEW."location",
        "state" = NEW."state",
        "comments" = NEW."comments",
        "vhf" = NEW."vhf",
        "uhf" = NEW."uhf",
        "hf" = NEW."hf",
        "sixmeters" = NEW."sixmeters",
        "twotwenty" = NEW."twotwenty",
        "sixtymeters" = NEW."sixtymeters",
        "aprs" = NEW."aprs",
        "packet" = NEW."packet",
        "psk31" = NEW."psk31",
        "internet" = NEW."internet",
        "emailaddress" = NEW."emailaddress",
        "landline" = NEW."landline",
        "landlinenumber" = NEW."landlinenumber",
        "cellphone" = NEW."cellphone",
        "cellphonenumber" = NEW."cellphonenumber",
        "pager" = NEW."pager",
        "pagernumber" = NEW."pagernumber",
        "portable" = NEW."portable",
        "mobile" = NEW."mobile",
        "base" = NEW."base"
    WHERE "ID" = OLD."ID";
END;
CREATE TRIGGER "qry_location_ascending_delete" INSTEAD OF DELETE ON "qry:location:ascending"
BEGIN
    DELETE FROM "Callmast" WHERE "ID" = OLD."ID";
END;

CREATE VIEW "qry:location:descending" AS
    SELECT * FROM "Callmast"
    ORDER BY "location" COLLATE NOCASE DESC, "ID" DESC;
CREATE TRIGGER "qry_location_descending_insert" INSTEAD OF INSERT ON "qry:location:descending"
BEGIN
    INSERT INTO "Callmast" ("ID", "callsign", "fname", "location", "state", "comments", "vhf", "uhf", "hf", "sixmeters", "twotwenty", "sixtymeters", "aprs", "packet", "psk31", "internet", "emailaddress", "landline", "landlinenumber", "cellphone", "cellphonenumber", "pager", "pagernumber", "portable", "mobile", "base")
    VALUES (NEW."ID", coalesce(NEW."callsign", ''), coalesce(NEW."fname", ''), coalesce(NEW."location", ''), coalesce(NEW."state", ''), coalesce(NEW."comments", ''), coalesce(NEW."vhf", ''), coalesce(NEW."uhf", ''), coalesce(NEW."hf", ''), coalesce(NEW."sixmeters", ''), coalesce(NEW."twotwenty", ''), coalesce(NEW."sixtymeters", ''), coalesce(NEW."aprs", ''), coalesce(NEW."packet", ''), coalesce(NEW."psk31", ''), coalesce(NEW."internet", ''), coalesce(NEW."emailaddress", ''), coalesce(NEW."landline", ''), coalesce(NEW."landlinenumber", ''), coalesce(NEW."cellphone", ''), coalesce(NEW."cellphonenumber", ''), coalesce(NEW."pager", ''), coalesce(NEW."pagernumber", ''), coalesce(NEW."portable", ''), coalesce(NEW."mobile", ''), coalesce(NEW."base", ''));
END;
CREATE TRIGGER "qry_location_descending_update" INSTEAD OF UPDATE ON "qry:location:descending"
BEGIN
    UPDATE "Callmast" SET
        "callsign" = NEW."callsign",
        "fname" = NEW."fname",
        "location" = NEW."location",
        "state" = NEW."state",
        "comments" = NEW."comments",
        "vhf" = NEW."vhf",
        "uhf" = NEW."uhf",
        "hf" = NEW."hf",
        "sixmeters" = NEW."sixmeters",
        "twotwenty" = NEW."twotwenty",
        "sixtymeters" = NEW."sixtymeters",
        "aprs" = NEW."aprs",
        "packet" = NEW."packet",
        "psk31" = NEW."psk31",
        "internet" = NEW."internet",
        "emailaddress" = NEW."emailaddress",
        "landline" = NEW."landline",
        "landlinenumber" = NEW."landlinenumber",
        "cellphone" = NEW."cellphone",
        "cellphonenumber" = NEW."cellphonenumber",
        "pager" = NEW."pager",
        "pagernumber" = NEW."pagernumber",
        "portable" = NEW."portable",
        "mobile" = NEW."mobile",
        "base" = NEW."base"
    WHERE "ID" = OLD."ID";
END;
CREATE TRIGGER "qry_location_descending_delete" INSTEAD OF DELETE ON "qry:location:descending"
BEGIN
    DELETE FROM "Callmast" WHERE "ID" = OLD."ID";
END;

CREATE VIEW "qry:state:ascending" AS
    SELECT * FROM "Callmast"
    ORDER BY "state" COLLATE NOCASE ASC, "ID" ASC;
CREATE TRIGGER "qry_state_ascending_insert" INSTEAD OF INSERT ON "qry:state:ascending"
BEGIN
    INSERT INTO "Callmast" ("ID", "callsign", "fname", "location", "state", "comments", "vhf", "uhf", "hf", "sixmeters", "twotwenty", "sixtymeters", "aprs", "packet", "psk31", "internet", "emailaddress", "landline", "landlinenumber", "cellphone", "cellphonenumber", "pager", "pagernumber", "portable", "mobile", "base")
    VALUES (NEW."ID", coalesce(NEW."callsign", ''), coalesce(NEW."fname", ''), coalesce(NEW."location", ''), coalesce(NEW."state", ''), coalesce(NEW."comments", ''), coalesce(NEW."vhf", ''), coalesce(NEW."uhf", ''), coalesce(NEW."hf", ''), coalesce(NEW."sixmeters", ''), coalesce(NEW."twotwenty", ''), coalesce(NEW."sixtymeters", ''), coalesce(NEW."aprs", ''), coalesce(NEW."packet", ''), coalesce(NEW."psk31", ''), coalesce(NEW."internet", ''), coalesce(NEW."emailaddress", ''), coalesce(NEW."landline", ''), coalesce(NEW."landlinenumber", ''), coalesce(NEW."cellphone", ''), coalesce(NEW."cellphonenumber", ''), coalesce(NEW."pager", ''), coalesce(NEW."pagernumber", ''), coalesce(NEW."portable", ''), coalesce(NEW."mobile", ''), coalesce(NEW."base", ''));
END;
CREATE TRIGGER "qry_state_ascending_update" INSTEAD OF UPDATE ON "qry:state:ascending"
BEGIN
    UPDATE "Callmast" SET
        "callsign" = NEW."callsign",
        "fname" = NEW."fname",
        "location" = NEW."location",
        "state" = NEW."state",
        "comments" = NEW."comments",
        "vhf" = NEW."vhf",
        "uhf" = NEW."uhf",
        "hf" = NEW."hf",
        "sixmeters" = NEW."sixmeters",
        "twotwenty" = NEW."twotwenty",
        "sixtymeters" = NEW."sixtymeters",
        "aprs" = NEW."aprs",
        "packet" = NEW."packet",
        "psk31" = NEW."psk31",
        "internet" = NEW."internet",
        "emailaddress" = NEW."emailaddress",
        "landline" = NEW."landline",
        "landlinenumber" = NEW."landlinenumber",
        "cellphone" = NEW."cellphone",
        "cellphonenumber" = NEW."cellphonenumber",
        "pager" = NEW."pager",
        "pagernumber" = NEW."pagernumber",
        "portable" = NEW."portable",
        "mobile" = NEW."mobile",
        "base" = NEW."base"
    WHERE "ID" = OLD."ID";
END;
CREATE TRIGGER "qry_state_ascending_delete" INSTEAD OF DELETE ON "qry:state:ascending"
BEGIN
    DELETE FROM "Callmast" WHERE "ID" = OLD."ID";
END;

CREATE VIEW "qry:state:descending" AS
    SELECT * FROM "Callmast"
    ORDER BY "state" COLLATE NOCASE DESC, "ID" DESC;
CREATE TRIGGER "qry_state_descending_insert" INSTEAD OF INSERT ON "qry:state:descending"
BEGIN
    INSERT INTO "Callmast" ("ID", "callsign", "fname", "location", "state", "comments", "vhf", "uhf", "hf", "sixmeters", "twotwenty", "sixtymeters", "aprs", "packet", "psk31", "internet", "emailaddress", "landline", "landlinenumber", "cellphone", "cellphonenumber", "pager", "pagernumber", "portable", "mobile", "base")
    VALUES (NEW."ID", coalesce(NEW."callsign", ''), coalesce(NEW."fname", ''), coalesce(NEW."location", ''), coalesce(NEW."state", ''), coalesce(NEW."comments", ''), coalesce(NEW."vhf", ''), coalesce(NEW."uhf", ''), coalesce(NEW."hf", ''), coalesce(NEW."sixmeters", ''), coalesce(NEW."twotwenty", ''), coalesce(NEW."sixtymeters", ''), coalesce(NEW."aprs", ''), coalesce(NEW."packet", ''), coalesce(NEW."psk31", ''), coalesce(NEW."internet", ''), coalesce(NEW."emailaddress", ''), coalesce(NEW."landline", ''), coalesce(NEW."landlinenumber", ''), coalesce(NEW."cellphone", ''), coalesce(NEW."cellphonenumber", ''), coalesce(NEW."pager", ''), coalesce(NEW."pagernumber", ''), coalesce(NEW."portable", ''), coalesce(NEW."mobile", ''), coalesce(NEW."base", ''));
END;
CREATE TRIGGER "qry_state_descending_update" INSTEAD OF UPDATE ON "qry:state:descending"
BEGIN
    UPDATE "Callmast" SET
        "callsign" = NEW."callsign",
        "fname" = NEW."fname",
        "location" = NEW."location",
        "state" = NEW."state",
        "comments" = NEW."comments",
        "vhf" = NEW."vhf",
        "uhf" = NEW."uhf",
        "hf" = NEW."hf",
        "sixmeters" = NEW."sixmeters",
        "twotwenty" = NEW."twotwenty",
        "sixtymeters" = NEW."sixtymeters",
        "aprs" = NEW."aprs",
        "packet" = NEW."packet",
        "psk31" = NEW."psk31",
        "internet" = NEW."internet",
        "emailaddress" = NEW."emailaddress",
        "landline" = NEW."landline",
        "landlinenumber" = NEW."landlinenumber",
        "cellphone" = NEW."cellphone",
        "cellphonenumber" = NEW."cellphonenumber",
        "pager" = NEW."pager",
        "pagernumber" = NEW."pagernumber",
        "portable" = NEW."portable",
        "mobile" = NEW."mobile",
        "base" = NEW."base"
    WHERE "ID" = OLD."ID";
END;
CREATE TRIGGER "qry_state_descending_delete" INSTEAD OF DELETE ON "qry:state:descending"
BEGIN
    DELETE FROM "Callmast" WHERE "ID" = OLD."ID";
END;


COMMIT;
